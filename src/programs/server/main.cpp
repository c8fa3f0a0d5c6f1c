/*
 * Runs the race server, either with made-up local matches or as a member of a cluster. Main reads
 * the flags, installs the signal handlers and calls Serve, which builds the world, chooses the
 * mode and runs the loop. The handlers do no more than count signals; callbacks in the world's
 * phases read the count and decide when to quit. Local mode also starts matches from lines on
 * standard input.
 */
#include <atomic>
#include <csignal>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/io/command_line.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "platform/system/player_storage.h"
#include "race/controllers/game_controller.h"
#include "race/match/versus_match.h"
#include "server/boot/server_loop.h"
#include "server/boot/server_startup.h"
#include "server/boot/server_startup_local.h"

namespace velkor {
namespace {

/// For the last status to reach the scheduler.
constexpr std::chrono::seconds FarewellTime{1};

// Written from a signal handler while the loop reads it, hence the atomic.
std::atomic<int> stopSignals = 0;

struct Flags {
    bool local = false;
    ServerStartupLocal::Settings match;
    std::string track;
    double difficulty = 1.0;
    std::string dataFolder;
};

/// The three oldest flags may be written in any case, and mean nothing when they come last.
std::vector<std::string> Normalised(std::vector<std::string> arguments) {
    for (std::string& word : arguments) {
        const std::string lower = Text::ToLower(word);
        // Other words keep their case, as do values such as a track's name.
        if (lower != "-port" && lower != "-track" && lower != "-players") continue;
        // Only the last word can be blanked here, and it is then dropped below: "-PORT 7000
        // -Track" becomes "-port 7000".
        word = &word == &arguments.back() ? "" : lower;
    }
    if (!arguments.empty() && arguments.back().empty()) arguments.pop_back();
    return arguments;
}

std::optional<Flags> ReadFlags(const std::vector<std::string>& arguments) {
    Flags flags;
    CommandLine line(
        "velkor-server: the race server. It joins the cluster that the environment names, unless -local is "
        "given.");
    line.Switch("local", "make up matches, with no cluster; a line on standard input makes one more",
                flags.local);
    line.Option("port", "NUMBER", "the UDP port to listen on (7777)", flags.match.port, 0, UINT16_MAX);
    line.Option("track", "ID", "with -local: the track's id or name", flags.track);
    line.Option("players", "NUMBER", "with -local: racers in a match, all but one of them bots (6)",
                flags.match.players, 1, AGameController::MaxCars);
    line.Option("level", "NUMBER", "with -local: the level of the cars; 2 brings all abilities (0)",
                flags.match.carLevel);
    line.Option("difficulty", "FRACTION", "with -local: how hard the bots drive, up to 1 (1)",
                flags.difficulty, 0, 1);
    line.Option("invitation", "FILE", "with -local: write where each new match is and who races, as JSON",
                flags.match.invitationFile);
    line.Option("data", "DIR", "keep the configuration's cache here", flags.dataFolder);
    // When parsing says not to go on, the caller gets nothing and Main ends with 0.
    if (!line.Parse(Normalised(arguments))) return std::nullopt;
    flags.match.botDifficulty = static_cast<float>(flags.difficulty);
    return flags;
}

/// How many lines have come in on standard input since the last call.
int LinesTyped() {
    // A job in the background must not read from its terminal.
    if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) != getpgrp()) return 0;
    pollfd input{STDIN_FILENO, POLLIN};
    char text[256];
    // A zero timeout means that the frame does not wait for input. One call reads at most 256
    // bytes, and the rest is left for the next.
    const ssize_t length = poll(&input, 1, 0) > 0 ? read(STDIN_FILENO, text, sizeof text) : 0;
    // Counts newlines, so a line that arrives in pieces counts once, when its end comes. The end
    // of input and a failed read both give 0.
    return static_cast<int>(std::count(text, text + std::max<ssize_t>(length, 0), '\n'));
}

void StartLocal(World& world, Flags flags, const ServerDefines& defines) {
    // The flags are a copy, so the track can be resolved into them here. Without -track the
    // default trackId stands.
    if (!flags.track.empty()) flags.match.trackId = FindTrack(*ConfigDatabase::BuiltIn(), flags.track);
    flags.match.networking = defines.networking;
    auto& startup = SceneObject::Create("Server").AddComponent<ServerStartupLocal>(flags.match);
    world.On(Phase::Input).Connect([&] {
        // One signal is enough here: local matches are not waited for.
        if (stopSignals > 0) world.Quit();
        for (int lines = LinesTyped(); lines > 0; --lines) startup.CreateMatchEditor();
    });
}

void StartDedicated(World& world, const ServerDefines& defines) {
    SceneObject::Create("Server").AddComponent<ServerStartup>(defines);

    // The first signal lets the running matches finish; a second one does not wait.
    world.On(Phase::EndOfFrame).Connect([&world, asked = false]() mutable {
        // The exchange runs only once a signal has come, so termination is requested a single
        // time, although the count stays above zero in later frames.
        if (stopSignals > 0 && !std::exchange(asked, true)) Service<RoomScheduler>().RequestTermination();
        if (stopSignals > 1) world.Quit();
    });
}

int Serve(const Flags& flags) {
    ServerDefines defines = ServerDefines::FromEnvironment(std::getenv);
    // The flag's port, given or default, replaces what the environment supplied.
    defines.port = flags.match.port;

    World world;
    // The cars' data is to be had only once there is a world.
    if (const int highest = HighestLocalCarLevel(*ConfigDatabase::BuiltIn());
        flags.match.carLevel < 0 || flags.match.carLevel > highest) {
        // Checked here and not in ReadFlags, because the highest level depends on the loaded data.
        throw std::invalid_argument(
            fmt::format("-level needs NUMBER from 0 to {}, not \"{}\"", highest, flags.match.carLevel));
    }
    Service<Random>().Seed(UnpredictableSeed());
    if (!flags.dataFolder.empty()) UsePlayerStorage(world, UserFolders::Under(flags.dataFolder));
    if (flags.local) {
        StartLocal(world, flags, defines);
    } else {
        StartDedicated(world, defines);
    }
    RunServerLoop(world);
    return world.ExitCode();
}

int Main(const std::vector<std::string>& arguments) {
    const std::optional<Flags> flags = ReadFlags(arguments);
    if (!flags) return 0;
    // Installed before the world is built, so a signal during startup is counted and acted on once
    // the loop runs.
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { ++stopSignals; });

    const int exitCode = Serve(*flags);
    // By now Serve has returned and its world is gone; local mode has no scheduler to tell, so it
    // skips the wait.
    if (!flags->local) std::this_thread::sleep_for(FarewellTime);
    return exitCode;
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    return velkor::RunProgram(argc, argv, velkor::Main);
}
