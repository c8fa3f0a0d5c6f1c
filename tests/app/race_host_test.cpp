/*
 * Checks that a race prepared ahead for one track answers a request for that track, and that a
 * request for another track still gets its own.
 */
#include "app/race_host.h"

#include "data/config_database.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using LocalRaceHostTest = WorldTest;

TEST_F(LocalRaceHostTest, APreparedRaceServesOnlyItsOwnTrack) {
    const auto& tracks = ConfigDatabase::BuiltIn()->GetFirstTour()->config->tracks;
    ASSERT_GE(tracks.size(), 2u);
    const UniqueId first = tracks[0].trackId, second = tracks[1].trackId;
    LocalRaceHost host;
    host.Prepare(first);
    const std::optional<MatchSetupInfo> prepared = AwaitInRealTime(host.FindRace(first), 30.0);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->trackId, first);

    // Prepares the first track but asks for the second, so handing out whatever stands ready would
    // fail here.
    host.Prepare(first);
    const std::optional<MatchSetupInfo> other = AwaitInRealTime(host.FindRace(second), 30.0);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->trackId, second) << "not the prepared race";
}

}  // namespace
}  // namespace velkor
