#pragma once

#include <string>

namespace velkor {

/// `Service<Clipboard>()`. This one is private to its world; a window provides the desktop's in its place.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual std::string Text() const { return _text; }
    virtual void SetText(const std::string& text) { _text = text; }

private:
    std::string _text;
};

}  // namespace velkor
