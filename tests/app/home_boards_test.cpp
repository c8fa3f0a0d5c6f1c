/*
 * Checks the board of track times against players written straight into the backend's store.
 * StoreRival turns a copy of the player's own record into a new player, the test gives each rival
 * a lap, and Commit comes before the board is opened through the interface. Rows then gives the
 * rows on show, and a click on one must bring up that rival's profile rather than the player's.
 * FirstTrack has to name the track the board opens on, or the laps would not be seen.
 */
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/home/leaderboards_view.h"
#include "screens/home/profile_pop_up.h"
#include "tests/app/whole_game_test_base.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// The boards of home over players stored in the backend beside the one who plays.
class HomeBoards : public WholeGameTest {
protected:
    /// Another player as the backend stores one, made from the player's own record.
    int64_t StoreRival(const std::string& name) {
        PlayerStore& store = Backend().Backend().Store();
        // A copy, so that the new id and name leave the player's own record as it was. Both are
        // set before the summary and the insert, which take them from here.
        PlayerRecord record = store.FindByPublicId(Profile().publicId).value().record;
        record.profile.publicId = UniqueId::Generate();
        record.profile.name = name;
        rivals.push_back(record.profile.publicId);
        return store.Insert(record.profile.publicId.ToString(), MetagameBackend::Summarize(record, catalogue),
                            record);
    }

    /// The track that the board of tracks opens on.
    UniqueId FirstTrack() const {
        for (const auto& tour : catalogue.Tours())
            if (tour->config->tour == 0 && !tour->config->tracks.empty())
                return tour->config->tracks.front().trackId;
        return UniqueId::Empty;
    }

    LeaderboardsView& Board() {
        return *ui().Find("leaderboards.tracks").Owner().GetComponentInParent<LeaderboardsView>();
    }

    std::vector<const LeaderboardItemView*> Rows() {
        std::vector<const LeaderboardItemView*> shown;
        // The board may keep row views that show nothing; those are left out, so the count is of
        // rows in use.
        for (const auto& row : Board().RowViews())
            if (row->Shown()) shown.push_back(row.Get());
        return shown;
    }

    const ConfigDatabase& catalogue = *ConfigDatabase::BuiltIn();
    std::vector<UniqueId> rivals;
};

TEST_F(HomeBoards, ATrackBoardShowsARivalInACarOfNoCatalogueWithoutOneAndOpensAnotherPlayersProfile) {
    ASSERT_TRUE(ReachesHome());
    const UniqueId track = FirstTrack();
    ASSERT_FALSE(track.IsEmpty());
    PlayerStore& store = Backend().Backend().Store();
    store.RecordLap(StoreRival("<b>Zed</b>"), track, UniqueId::Generate(),
                    39.5f);  // a car of a later release
    store.RecordLap(StoreRival("Ana"), track, Profile().activeCarId, 41.25f);
    store.Commit();

    ui().Click("glyph/leaderboard");
    ASSERT_TRUE(Reaches(GameStateId::Leaderboards));
    ui().Click("leaderboards.tracks");
    // Laps of 39.5 and 41.25 seconds put the faster rival in row 0 and the other in row 1.
    ASSERT_TRUE(RunUntil([&] { return Rows().size() == 2; }, 10.0));
    const auto rows = Rows();
    const World::Scope scope(world());
    EXPECT_EQ(rows[0]->playerName->PlainText(), "<b>Zed</b>") << "a name is shown as it was written";
    EXPECT_EQ(rows[0]->Shown()->CarIcon, "");
    EXPECT_EQ(rows[0]->Shown()->CarName, "");
    EXPECT_FALSE(rows[0]->Shown()->Time.empty());
    EXPECT_EQ(rows[1]->playerName->PlainText(), "Ana");
    EXPECT_EQ(rows[1]->Shown()->CarIcon, catalogue.Cars()[Profile().activeCarId]->icon);

    ui().Click(rows[1]->GetRect());
    PopUpManager& popUps = *Client().UI().popUpManager;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The cast gives null while something else is on top, so the wait goes on until the
            // profile's panel is active.
            const auto profile = std::dynamic_pointer_cast<ProfilePopUpController>(popUps.Peek());
            return profile && profile->GetView()._profilePanel->IsActive();
        },
        10.0));
    const auto& profile = std::dynamic_pointer_cast<ProfilePopUpController>(popUps.Peek())->GetView();
    EXPECT_EQ(profile._name->Text(), "Ana");
    EXPECT_NE(profile._name->Text(), Profile().Name()) << "the other player's, not the player's";
}

}  // namespace
}  // namespace velkor
