#include "engine/window/window.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/thread_clock.h"
#include "engine/input/clipboard.h"
#include "engine/input/screen.h"
#include "engine/scene/world.h"
#include "engine/window/desktop_events.h"
#include "engine/window/x_window_watch.h"

namespace velkor {
namespace {

constexpr int MinWidth = 640;
constexpr int MinHeight = 360;

class DesktopClipboard : public Clipboard {
public:
    std::string Text() const override {
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }
    void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

/// The drivers worth trying, or null. Left to itself, SDL falls back on its offscreen one, and the game
/// would run unseen.
const char* DisplayDrivers() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) return chosen;
    const bool hasX = std::getenv("DISPLAY") != nullptr;
    if (std::getenv("WAYLAND_DISPLAY")) return hasX ? "x11,wayland" : "wayland";
    return hasX ? "x11" : nullptr;
}

/// Keeps SDL's video and joystick systems up.
class Systems {
public:
    explicit Systems(bool offscreen) {
        const char* drivers = offscreen ? "offscreen" : DisplayDrivers();
        if (drivers) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (offscreen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (!drivers || SDL_Init(SDL_INIT_VIDEO) != 0) {
            SDL_Quit();
            throw std::runtime_error("There is no display to open a window on.");
        }
        if (!offscreen) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Systems(const Systems&) = delete;
    ~Systems() {
        if (!_isAbandoned) SDL_Quit();
    }

    /// They will never be shut down.
    void Abandon() { _isAbandoned = true; }

private:
    bool _isAbandoned = false;
};

template <class T>
T* Checked(T* handle) {
    if (!handle) throw std::runtime_error(fmt::format("OpenGL ES 3.0 is not available: {}", SDL_GetError()));
    return handle;
}

SDL_Window* OpenWindow(const WindowSettings& settings) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = Checked(SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    SDL_SetWindowMinimumSize(window, std::min(MinWidth, settings.width),
                             std::min(MinHeight, settings.height));
    return window;
}

}  // namespace

class Window::Desktop {
public:
    explicit Desktop(const WindowSettings& settings)
        : _systems(settings.offscreen),
          _window(OpenWindow(settings), SDL_DestroyWindow),
          _context(Checked(SDL_GL_CreateContext(_window.get())), SDL_GL_DeleteContext),
          _events(_window.get()) {
        // A late frame is shown at once where the driver allows it, rather than a whole refresh later.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        if (!settings.offscreen) World::Current().Provide<Clipboard>(std::make_shared<DesktopClipboard>());
        _watch.Watch(_window.get());
    }
    ~Desktop() {
        if (!_watch.IsWindowGone()) return;
        // SDL would wait for ever for a lost window to hide, and so would its shutdown: the window, its
        // context and the video system are left to the end of the process.
        _context.release();
        _window.release();
        _systems.Abandon();
    }

    void Pump() {
        _events.Pump();
        if (_watch.IsWindowGone() && !World::Current().IsQuitting()) {
            Log::Warning(
                "The window was destroyed from outside, or its display was lost; ending as on a close");
            World::Current().Quit();
        }
        Service<Screen>().keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    void Show() { SDL_GL_SwapWindow(_window.get()); }
    /// Nothing may be drawn to a window that has gone: the driver's threads would write into what is freed.
    bool IsWindowGone() const { return _watch.IsWindowGone(); }

private:
    Systems _systems;
    XWindowWatch _watch;  ///< until the window and its context have gone
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _window;
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> _context;
    DesktopEvents _events;
};

Window::Window(const WindowSettings& settings) : _desktop(std::make_unique<Desktop>(settings)) {
    _drawing = World::Current().On(Phase::Draw).Subscribe([this] {
        const Screen& screen = Service<Screen>();
        if (!_isDrawing || screen.IsPaused() || _desktop->IsWindowGone()) return;
        if (screen.drawsEveryFrame) {
            _renderer.Render();
        } else if (!_renderer.RenderChanges()) {
            return;  // the picture on the screen is this frame's already
        }
        const double cpuStart = ThreadCpuSeconds();
        _desktop->Show();
        ++_framesShown;
        _statistics = _renderer.Statistics();
        _statistics.driverCpuSeconds += ThreadCpuSeconds() - cpuStart;
    });
}

Window::~Window() = default;

void Window::Run(const std::function<bool()>& isDone) {
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::duration<double>;
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
    while (!World::Current().IsQuitting()) {
        const Clock::time_point now = Clock::now();
        RunFrame(Duration(now - last).count());
        last = now;
        if (isDone && isDone()) return;
        if (const int rate = Service<Screen>().targetFrameRate; rate > 0) {
            due = std::max(due + std::chrono::duration_cast<Clock::duration>(Duration(1.0 / rate)), now);
            std::this_thread::sleep_until(due);
        }
    }
}

void Window::RunFrame(double seconds) {
    _statistics = {};  // a frame that is not drawn costs the driver nothing
    _desktop->Pump();
    World::Current().Tick(seconds);
}

Image Window::Screenshot() {
    _renderer.Render();
    _statistics = _renderer.Statistics();
    return _renderer.Capture();
}

void Window::Finish() {
    const double cpuStart = ThreadCpuSeconds();
    glFinish();
    _statistics.driverCpuSeconds += ThreadCpuSeconds() - cpuStart;
}

}  // namespace velkor

#if __has_feature(address_sanitizer)
// The graphics driver and D-Bus keep a little memory for good. The leak checker can tell theirs from ours
// only while their libraries are loaded, so in its builds none is ever unloaded.
extern "C" int dlclose(void*) {
    return 0;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libgallium\nleak:libEGL\nleak:libLLVM\nleak:libdbus\n";
}
#endif
