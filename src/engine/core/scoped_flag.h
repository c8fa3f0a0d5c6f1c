#pragma once

namespace velkor {

/// Holds a flag up for as long as it lives, however the scope ends: by return, by exception, or by a
/// coroutine that is destroyed while it waits.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~ScopedFlag() { _flag = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& _flag;
};

}  // namespace velkor
