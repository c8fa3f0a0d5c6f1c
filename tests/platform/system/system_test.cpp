/*
 * Checks the desktop services through the files and processes they leave behind, inside a
 * temporary folder. Sessions are played by building a `World` over that folder and letting it end,
 * so whatever a later session or check sees has passed through the disk. The remaining tests run a
 * small script as the URL opener and switch the process locale.
 */
#include <csignal>
#include <cstdlib>

#include "engine/io/files.h"
#include "platform/system/crash_log.h"
#include "platform/system/device.h"
#include "platform/system/keychain.h"
#include "platform/system/native_bridge.h"
#include "platform/system/player_storage.h"
#include "platform/system/url_opener.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

struct SystemTest : WorldTest {
    TemporaryFolder folder;
};

TEST_F(SystemTest, SecretsReachOnlyThePrivateKeychainFile) {
    {
        // The world has a block of its own, so it is destroyed before the files are read back.
        World game;
        UsePlayerStorage(game, UserFolders::Under(folder.Path()));
        game.Service<Preferences>().SetInt("laps", 3);
        game.Service<Keychain>().Write("token", "hush");
        auto& bridge = game.Service<NativeBridge>();
        // The handler returns its last argument, so the answer "hush" shows that the second list
        // reaches it after the first, while the log below holds only the first.
        bridge.Implement("shop", "buy", [](const auto& arguments) { return arguments.back(); });
        EXPECT_EQ(bridge.Call("shop", "buy", {"gems"}, {"hush"}), Json("hush"));
    }
    const fs::path keychain = folder.Path() / "keychain.json";
    EXPECT_EQ(fs::status(keychain).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A new `Keychain` on the same path has to get the token from the file.
    EXPECT_EQ(Keychain(keychain).Read("token"), "hush");
    EXPECT_THAT(Files::Read(folder.Path() / "preferences.json"), testing::Not(testing::HasSubstr("hush")));
    EXPECT_THAT(Files::Read(folder.Path() / "logs/shop.log"), testing::EndsWith(" buy [\"gems\"]\n"));
}

TEST_F(SystemTest, TheCrashLogGetsWhatTheReporterWasToldOnlyFromSessionsThatCrashed) {
    const fs::path logs = folder.Path() / "logs";
    // Plays one whole session; `end` decides how it finishes, and an exception from it leaves
    // through here and destroys the world on the way.
    const auto play = [&](std::string_view breadcrumb, const std::function<void(World&)>& end) {
        World game;
        UsePlayerStorage(game, UserFolders::Under(folder.Path()));
        auto& bridge = game.Service<NativeBridge>();
        bridge.KeepForCrashes("crashes");
        bridge.Call("crashes", "log", {breadcrumb});
        bridge.Call("analytics", "send", {breadcrumb});
        end(game);
    };
    const auto closed = [](World& game) { game.Quit(); };

    play("closed", closed);
    EXPECT_FALSE(Files::Exists(logs / CrashLog::FileName)) << "a session that never crashed";
    EXPECT_THAT(Files::Read(logs / "analytics.log"), testing::HasSubstr("closed"));

    // Each session crashes its own way; the one killed is found at the next start.
    EXPECT_EXIT(play("killed", [](World&) { std::raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");
    // The killed session ran in the child process of the death test, so this one learns of it only
    // from the shared folder.
    play("quit on an error", [](World& game) { game.Quit(1); });
    try {
        play("thrown out", [](World&) { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error&) {
    }
    play("closed again", closed);

    // The expression must match the whole file, so a line from either closed session or from
    // analytics would fail it.
    EXPECT_THAT(Files::Read(logs / CrashLog::FileName),
                testing::MatchesRegex("[^\n]* Crashed: the last session never ended[^\n]*\n"
                                      "[^\n]* log \\[\"killed\"\\]\n"
                                      "[^\n]* Crashed: the session ended with exit code 1[^\n]*\n"
                                      "[^\n]* log \\[\"quit on an error\"\\]\n"
                                      "[^\n]* Crashed: the session ended on an uncaught exception[^\n]*\n"
                                      "[^\n]* log \\[\"thrown out\"\\]\n"));
    EXPECT_FALSE(Files::Exists(logs / CrashLog::SessionFileName));
    EXPECT_THAT(Files::Read(logs / "analytics.log"), testing::HasSubstr("closed again"));
}

TEST_F(SystemTest, TheOpenerGetsOnlyWebAddressesAndNoShellSeesThem) {
    const fs::path script = folder.Path() / "opener";
    const fs::path seen = folder.Path() / "opener.seen";
    // The script writes under another name and then renames, so `opener.seen` appears only with
    // its full content.
    Files::Replace(script, "#!/bin/sh\nprintf %s \"$1\" > \"$0.new\" && mv \"$0.new\" \"$0.seen\"\n");
    fs::permissions(script, fs::perms::owner_all);

    DesktopUrlOpener opener(script);
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("--help"));
    // Spaces, quotes, `;` and `$(id)` would be split or expanded by a shell; arriving unchanged as
    // `$1` shows that none came between.
    const std::string url = "https://example.org/?a=$(id); b 'c'";
    EXPECT_TRUE(opener.Open(url));
    // The script runs as a process of its own, so its result is waited for.
    ASSERT_TRUE(RunUntilInRealTime([&] { return Files::Exists(seen); }));
    EXPECT_EQ(Files::Read(seen), url);
    EXPECT_FALSE(DesktopUrlOpener(folder.Path() / "absent").Open(url));
}

TEST(Device, ReadsRegionAndLanguageFromTheLocale) {
    const char* const original = std::getenv("LC_ALL");
    // Copied at once, because the `setenv` calls below may invalidate the pointer from `getenv`.
    const std::string restored = original ? original : "";
    // Expected values read language/region: "pt_BR.UTF-8" gives "pt/BR", "C.UTF-8" falls back to
    // English with no region, and "eo" has a language alone.
    for (const auto& [locale, expected] :
         {std::pair("pt_BR.UTF-8", "pt/BR"), {"de_DE@euro", "de/DE"}, {"C.UTF-8", "en/"}, {"eo", "eo/"}}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(Device().LanguageCode() + "/" + Device().RegionCode(), expected);
    }
    setenv("LC_ALL", restored.c_str(), 1);
}

}  // namespace
}  // namespace velkor
