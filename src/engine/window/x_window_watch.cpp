#include "engine/window/x_window_watch.h"

#include <atomic>

#include <SDL.h>
#include <SDL_syswm.h>

namespace velkor {
namespace {

/// Xlib's handlers are plain functions, so what they need lives here.
struct Watched {
    std::atomic<::Window> window{0};
    std::atomic<bool> gone{false};
};

Watched watched;
XErrorHandler nextHandler = nullptr;

/// Once the window has gone, the requests that were still on their way to it fail, and so may any other
/// request that named it.
int OnError(Display* display, XErrorEvent* error) {
    if (watched.window != 0 && (watched.gone || error->resourceid == watched.window)) {
        watched.gone = true;
        return 0;
    }
    return nextHandler ? nextHandler(display, error) : 0;
}

/// Xlib's own handlers of a lost connection exit. Once these return, the connection does nothing more.
int OnConnectionError(Display*) {
    watched.gone = true;
    return 0;
}

void OnConnectionLost(Display*, void*) {
    watched.gone = true;
}

int OnEvent(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 1;
    const XEvent& news = event->syswm.msg->msg.x11.event;
    if (news.type == DestroyNotify && news.xdestroywindow.window == watched.window) watched.gone = true;
    return 1;
}

}  // namespace

XWindowWatch::~XWindowWatch() {
    if (!_watching) return;
    SDL_DelEventWatch(OnEvent, nullptr);
    // Errors about a window that has gone may still come while the display closes.
    if (!watched.gone) watched.window = 0;
}

void XWindowWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched.window = info.info.x11.window;
    watched.gone = false;
    if (const XErrorHandler previous = XSetErrorHandler(OnError); previous != OnError) nextHandler = previous;
    XSetIOErrorHandler(OnConnectionError);
    XSetIOErrorExitHandler(info.info.x11.display, OnConnectionLost, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(OnEvent, nullptr);
    _watching = true;
}

bool XWindowWatch::IsWindowGone() const {
    return _watching && watched.gone;
}

}  // namespace velkor
