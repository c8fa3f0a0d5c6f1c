#pragma once

#include <string>

namespace velkor {

/// Holds copied text inside the world. A program with a window provides a subclass that uses the desktop's.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual std::string GetText() const { return _text; }
    virtual void SetText(const std::string& text) { _text = text; }

private:
    std::string _text;
};

}  // namespace velkor
