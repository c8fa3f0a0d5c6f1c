#pragma once

#include <string>

namespace velkor {

/// Shows web pages to the player. This one only remembers the last; the game provides a `DesktopUrlOpener`.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Opens nothing but http, https, mailto and market addresses. A failure is logged, and the result is
    /// false.
    bool Open(const std::string& url);

    const std::string& LastOpened() const { return _lastOpened; }

private:
    virtual bool Launch(const std::string&) { return true; }

    std::string _lastOpened;
};

/// Hands the address to the desktop's opener as one argument, without a shell.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}

private:
    bool Launch(const std::string& url) override;

    std::string _program;
};

}  // namespace velkor
