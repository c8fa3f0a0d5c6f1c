/*
 * Launches the built game as a child process with an argument it must refuse, or with no display
 * to open. Each launch sends its output to a log in a temporary folder, and the test waits in real
 * time for the exit before reading that log. A pass needs exit code 1 and exactly one line of
 * output containing the text looked for.
 */
#include <sys/stat.h>

#include "engine/io/files.h"
#include "engine/io/user_folders.h"
#include "platform/system/child_process.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using ClientProgramTest = WorldTest;

TEST_F(ClientProgramTest, AReplayThatCannotBeReadEndsTheGameWithOneLineBeforeItsWindowOpens) {
    const TemporaryFolder folder;
    const std::filesystem::path log = folder.Path() / "log";
    const std::filesystem::path pipe = folder.Path() / "pipe";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would wait
    // forever.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // In turn: no such file, a folder, a file that never ends, and a pipe that never begins.
    for (const std::filesystem::path& replay :
         {folder.Path() / "missing", folder.Path(), std::filesystem::path("/dev/zero"), pipe}) {
        // With a window to be had, a game that went on to open one would not end by itself.
        ChildProcess game({ChildProcess::Sibling("velkor"), "-data", (folder.Path() / "data").string(),
                           "-replay", replay.string()},
                          {.environment = {"SDL_VIDEODRIVER=offscreen"}, .output = log});
        // The result of the wait can be ignored: after a timeout the exit code is still empty,
        // which does not equal 1.
        RunUntilInRealTime([&] { return game.ExitCode().has_value(); }, 30.0);
        EXPECT_EQ(game.ExitCode(), 1) << replay;
        const std::string output = Files::Read(log);
        // Newlines are counted, so a message without a final one gives 0 and fails too.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        EXPECT_THAT(output, testing::HasSubstr(replay.string()));
    }
}

TEST_F(ClientProgramTest, AQualityTierOutOfRangeEndsTheGameWithOneLine) {
    const TemporaryFolder folder;
    const std::filesystem::path log = folder.Path() / "log";
    // The second value starts with a dash, as option names do, yet must be read as the tier.
    for (const char* tier : {"5", "-1"}) {
        ChildProcess game(
            {ChildProcess::Sibling("velkor"), "-data", (folder.Path() / "data").string(), "-quality", tier},
            {.environment = {"SDL_VIDEODRIVER=offscreen"}, .output = log});
        RunUntilInRealTime([&] { return game.ExitCode().has_value(); }, 30.0);
        EXPECT_EQ(game.ExitCode(), 1) << tier;
        const std::string output = Files::Read(log);
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        EXPECT_THAT(output, testing::HasSubstr(tier));
    }
}

TEST_F(ClientProgramTest, AMetagameAddressWithoutAPortEndsTheGameWithOneLine) {
    const TemporaryFolder folder;
    const std::filesystem::path log = folder.Path() / "log";
    // No port, a port that is not a number, and one above 65535, which cut to sixteen bits would
    // pass as 4464.
    for (const char* address : {"localhost", "localhost:http", "localhost:70000"}) {
        ChildProcess game({ChildProcess::Sibling("velkor"), "-data", (folder.Path() / "data").string(),
                           "-metagame", address},
                          {.environment = {"SDL_VIDEODRIVER=offscreen"}, .output = log});
        RunUntilInRealTime([&] { return game.ExitCode().has_value(); }, 30.0);
        EXPECT_EQ(game.ExitCode(), 1) << address;
        const std::string output = Files::Read(log);
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        EXPECT_THAT(output, testing::HasSubstr(address));
    }
}

TEST_F(ClientProgramTest, WithoutADisplayTheGameSaysSoInOneLine) {
    const TemporaryFolder folder;
    const std::filesystem::path log = folder.Path() / "log";
    // Naming the x11 driver and emptying both variables keeps a desktop's own display out of
    // reach.
    ChildProcess game(
        {ChildProcess::Sibling("velkor"), "-data", (folder.Path() / "data").string()},
        {.environment = {"SDL_VIDEODRIVER=x11", "DISPLAY=", "WAYLAND_DISPLAY="}, .output = log});
    RunUntilInRealTime([&] { return game.ExitCode().has_value(); }, 30.0);
    EXPECT_EQ(game.ExitCode(), 1);
    const std::string output = Files::Read(log);
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    // The match is case-sensitive.
    EXPECT_THAT(output, testing::HasSubstr("display"));
}

}  // namespace
}  // namespace velkor
