#include "engine/window/window.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/input/screen.h"
#include "engine/scene/world.h"

extern char** environ;

namespace velkor {
namespace {

/// An X server of the test's own, without a window manager, on a display that it chose itself.
class XServer {
public:
    XServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        const std::string readyFd = std::to_string(ready[1]);
        const char* arguments[] = {"Xvfb",    "-displayfd", readyFd.c_str(), "-nolisten", "tcp",
                                   "-screen", "0",          "640x480x24",    nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&_id, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ) != 0)
            _id = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        // The server writes its display's number once it takes connections, and ends the line.
        std::string number;
        for (char c; _id != 0 && read(ready[0], &c, 1) == 1 && c != '\n';) number += c;
        close(ready[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~XServer() {
        if (_id == 0) return;
        kill(_id, SIGTERM);
        waitpid(_id, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// None if there is no Xvfb to start.
    const std::optional<std::string>& Display() const { return _display; }

private:
    pid_t _id = 0;
    std::optional<std::string> _display;
};

/// The game's window, as another client of the server finds it.
::Window GameWindow(::Display* other) {
    ::Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    XQueryTree(other, DefaultRootWindow(other), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(other, children[i], &name) && name && std::string(name) == WindowSettings().title)
            found = children[i];
        XFree(name);
    }
    XFree(children);
    return found;
}

enum class Loss { Destroyed, ConnectionKilled };

/// What another program does to the game's window, and then how the game ended: 0 when it ended as on a
/// close without drawing again. Xlib's own answer would be to print the error and exit with 1; a frame drawn
/// into the lost window makes the driver's threads write into freed memory.
[[noreturn]] void LoseTheWindow(const std::string& display, Loss loss) {
    alarm(60);  // rather than wait for ever should the window's end hang
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    int code = 2;
    {
        World world;
        Window window({.width = 320, .height = 240});
        Service<Screen>().drawsEveryFrame = true;  // as in a race
        window.RunFrame(0.0);
        const std::int64_t shown = window.FramesShown();
        ::Display* other = XOpenDisplay(display.c_str());
        const ::Window game = other ? GameWindow(other) : 0;
        if (game == 0) _exit(3);
        loss == Loss::Destroyed ? XDestroyWindow(other, game) : XKillClient(other, game);
        XSync(other, False);
        XCloseDisplay(other);
        for (int frame = 0; frame < 100 && !world.IsQuitting(); ++frame) window.RunFrame(1.0 / 60.0);
        if (world.IsQuitting() && world.ExitCode() == 0) code = window.FramesShown() == shown ? 0 : 4;
    }
    // The lost window is left to the end of the process, which the leak checker would count.
    _exit(code);
}

TEST(WindowOnX, AWindowThatAnotherProgramDestroysOrCutsOffEndsTheGameAsACloseDoes) {
    const XServer server;
    if (!server.Display()) GTEST_SKIP() << "needs Xvfb";
    for (const Loss loss : {Loss::Destroyed, Loss::ConnectionKilled}) {
        EXPECT_EXIT(LoseTheWindow(*server.Display(), loss), testing::ExitedWithCode(0), "")
            << (loss == Loss::Destroyed ? "destroyed" : "its connection killed");
    }
}

}  // namespace
}  // namespace velkor
