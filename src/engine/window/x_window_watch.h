#pragma once

struct SDL_Window;

namespace velkor {

/// Keeps the X server's news of a lost window from ending the program. Left to itself, Xlib answers an error
/// about a window that another program destroyed, or a connection that the server dropped, by printing it and
/// exiting on the spot, which skips all that a close saves. While this watches, the window is told as gone
/// instead, and the game can end as on a close. One window at a time.
class XWindowWatch {
public:
    XWindowWatch() = default;
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;
    ~XWindowWatch();

    /// Does nothing unless the window is on X.
    void Watch(SDL_Window* window);
    /// Whether the window was destroyed from outside, or its connection to the server was lost.
    bool IsWindowGone() const;

private:
    bool _watching = false;
};

}  // namespace velkor
