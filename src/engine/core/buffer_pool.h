#pragma once

#include <vector>

#include "engine/core/bytes.h"

namespace velkor {

/// Buffers that their users are done with, kept for their capacity, so that a steady flow of bytes through
/// a queue needs no allocation.
class BufferPool {
public:
    /// Keeps at most `most` buffers; the heap takes back the rest.
    explicit BufferPool(std::size_t most) : _most(most) {}

    /// A buffer that holds a copy of `bytes`.
    Bytes Copy(ByteView bytes) {
        Bytes buffer;
        if (!_spare.empty()) {
            buffer = std::move(_spare.back());
            _spare.pop_back();
        }
        buffer.assign(bytes.begin(), bytes.end());
        return buffer;
    }

    void GiveBack(Bytes buffer) {
        if (buffer.capacity() > 0 && _spare.size() < _most) _spare.push_back(std::move(buffer));
    }

private:
    std::vector<Bytes> _spare;
    std::size_t _most;
};

}  // namespace velkor
