/*
 * Checks an address by its prefix and, for the desktop, spawns a program to show it. Success means
 * that the program started, not that a page appeared.
 */
#include "platform/system/url_opener.h"

#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace velkor {

bool UrlOpener::Open(const std::string& url) {
    const bool isPage = url.starts_with("https://") || url.starts_with("http://") ||
                        url.starts_with("mailto:") || url.starts_with("market://");
    if (!isPage || !Launch(url)) {
        Log::Warning("Cannot open '{}'", url);
        return false;
    }
    // Reached only after a launch, so a refused address leaves the last one in place.
    _lastOpened = url;
    return true;
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    std::string argument = url;
    char* const arguments[] = {_program.data(), argument.data(), nullptr};

    // The browser must not keep the game's sockets open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, _program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) return false;

    // Someone has to reap the child or it stays a zombie; waiting here would hold up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace velkor
