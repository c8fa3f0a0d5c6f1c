/*
 * Covers log lines, build details, the player's id, the server address and monitoring events. Each
 * test has its own world, so stored values such as the build number or the player id last for one
 * test, and some tests write twice to see what a stored value changes.
 */
#include "engine/io/preferences.h"
#include "foundation/info/address_provider.h"
#include "foundation/info/build_info.h"
#include "foundation/info/player_identity.h"
#include "foundation/logger.h"
#include "foundation/module_data.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/foundation/recording_reports.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

using Info = WorldTest;

TEST_F(Info, TheLoggerStampsLocalTimeAndNeverThrows) {
    // No frame passes, so all three lines carry the same time: 12:03:05.120 plus the offset of two
    // hours.
    FakeDevice::Install(world).bootTime = DateTime::Parse("2024-05-06T12:03:05.120Z");
    Service<WallClock>().SetUtcOffset(TimeSpan::FromHours(2));
    Logger::LogInfo("Hello {0}", "x");
    // Without arguments the braces are left as they are. A malformed format, as in the next call,
    // is logged unformatted instead of throwing.
    Logger::LogInfo("{{raw}}");
    Logger::LogWarning("{1} {", 0);
    EXPECT_THAT(log.Lines(),
                testing::ElementsAre("Game: 14:03:05.120 : Hello x", "Game: 14:03:05.120 : {{raw}}",
                                     "Game: 14:03:05.120 : {1} {"));
}

TEST_F(Info, BuildInfoReadsExactKeysAndNoticesANewBuild) {
    EXPECT_NE(BuildInfo::AppVersion(), "");
    // Both passes load the same text. On the first no build number is stored yet, which counts as
    // a change; the second finds 456 again.
    for (const bool changed : {true, false}) {
        // Line ends are mixed on purpose, and the last key has a space before its colon, so it is
        // another key and does not replace 1.2.3.
        world.Provide(std::make_shared<BuildInfo>(
            "[BuildInfo]\r\nAppVersion: 1.2.3\r\nBuildNumber:456\nIsRetail: true\nAppVersion : 9"));
        EXPECT_EQ(BuildInfo::AppVersion() + "/" + BuildInfo::BuildNumber(), "1.2.3/456");
        EXPECT_EQ(BuildInfo::HasBuildNumberChanged(), changed);
    }
    EXPECT_TRUE(BuildInfoData::Load(BuildInfo::Data()->ToString()).isRetail);
    // Entries without their section heading are refused, and so is a flag that is not spelled as a
    // boolean.
    EXPECT_THROW(BuildInfoData::Load("AppVersion: 1"), FormatError);
    EXPECT_THROW(BuildInfoData::Load("[BuildInfo]\nIsRetail: yes"), FormatError);
}

TEST_F(Info, OnlyANewPlayerIdIsAChange) {
    int changes = 0;
    const auto watch = Kelvo::PlayerProfile::PlayerIdChanged().Subscribe([&] { ++changes; });
    // The repeated id and the empty one neither notify nor overwrite the stored p1.
    for (const char* id : {"p1", "p1", ""}) Kelvo::PlayerProfile::SetPlayerId(id);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Service<Preferences>().GetString("Kelvo.Core.PlayerProfile.PlayerId"), "p1");
}

TEST_F(Info, TheServerAddressComesFromTheSettings) {
    EXPECT_GT(ModuleData::Load<AddressProvider>().Address().port, 0);
    // In turn: no port, a port that is not a number, and one above 65535.
    for (const char* text : {"host", "host:x", "host:70000"}) {
        EXPECT_THROW(AddressProvider{text}.Address(), FormatError);
    }
}

TEST_F(Info, AMonitorMergesItsDefaultsUnderTheGivenParameters) {
    const auto& reports = RecordingReports::Install(world);
    Monitor("Net", {{"a", "1"}, {"c", "4"}}).LogEvent("drop", {{"b", "3"}, {"a", "2"}});
    // The given a replaces the default in its place, c is kept, and b follows at the end. The
    // monitor's name becomes the prefix of the event's name.
    EXPECT_EQ(DescribeParameters(reports.Named("Net.drop").at(0).parameters), "a: 2\nc: 4\nb: 3\n");
}

}  // namespace
}  // namespace velkor
