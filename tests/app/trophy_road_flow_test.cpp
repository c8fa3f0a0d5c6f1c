#include "app/app.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "progression/trophy_road/trophy_road_reward_view.h"
#include "tests/app/whole_game_test_base.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using enum GameStateId;

/// A player some races in, on the trophy road, against the backend in the same process.
class TrophyRoadFlow : public WholeGameTest {
public:
    static constexpr int Trophies = 1'250;  ///< past a stop of every kind that the road holds

    /// Past the first-time flow, with trophies from races that the server has counted.
    void ReachHomeWithTrophies() {
        ASSERT_TRUE(ReachesHome());
        const auto player = ServerPlayer();
        PlayerLedger{player->record.profile, Backend().Backend().Catalogue()}.ApplyReward(
            EloReward{Trophies, player->record.profile.activeCarId});
        Backend().Backend().Changed(*player);
        ASSERT_TRUE(Reconnect());
        ASSERT_EQ(Profile().TotalPlayerTrophies(), Trophies);
    }

    bool Reconnect() {
        const Task<> reconnected = GetApp().LoadMenu({.forceReconnect = true});
        return RunUntil([&] { return reconnected.IsDone(); }) && ReachesHome();
    }

    /// Presses the road's button in the top bar, and waits for its bar to come to rest.
    void OpenRoad() {
        ASSERT_TRUE(RunUntil([this] { return ui().CanClick("TopBarView.TrophyRoad"); }));
        ui().Click("TopBarView.TrophyRoad");
        ASSERT_TRUE(Reaches(TrophyRoad));
        ASSERT_TRUE(RunUntil([this] { return Road().AnimationTimer() <= 0.0f; }));
    }

    TrophyRoadController& Road() {
        return *dynamic_cast<AGameState&>(Client().UI().navigator->State())
                    .FindController<TrophyRoadController>();
    }

    ATrophyRoadRewardView& Stop(int trophies) {
        for (const auto& item : Road().GetView().Rewards())
            if (item->Trophies() == trophies) return *item;
        throw std::out_of_range("no such stop");
    }

    UniqueId StopId(int trophies) {
        for (const auto& stop : Client().Game().configDatabase->TrophyRoadRewards())
            if (stop->config->trophies == trophies) return stop->id;
        throw std::out_of_range("no such stop");
    }

    int FirstStop() { return Client().Game().configDatabase->TrophyRoadRewards()[0]->config->trophies; }

    std::shared_ptr<LivePlayer> ServerPlayer() { return Backend().Backend().FindPlayer(Profile().publicId); }
    /// The player as the backend keeps it now, read as the game reads a profile.
    const PrivateProfile& ServerProfile() {
        _served =
            std::make_shared<PrivateProfile>(ServerPlayer()->record.profile, Client().Game().configDatabase);
        return *_served;
    }
    std::shared_ptr<const PrivateProfile> _served;
    std::vector<UniqueId> StoredCollected() {
        Backend().Backend().Flush();
        return Backend()
            .Backend()
            .Store()
            .FindByPublicId(Profile().publicId)
            ->record.profile.collectedTrophyRoadRewards;
    }

    /// Taps through the screen's animations until it gives way.
    void TapThrough(GameStateId screen, std::string_view button) {
        ASSERT_TRUE(Reaches(screen));
        ASSERT_TRUE(RunUntil([&] {
            if (game().Screen() != screen) return true;
            if (ui().CanClick(button)) ui().Click(button);
            return false;
        })) << EnumName(screen);
    }

    /// Collects the stop with a press, and taps through the screens that show what it gave, back to the road.
    void Collect(int trophies, GameStateId shownOn) {
        ATrophyRoadRewardView& stop = Stop(trophies);
        ASSERT_TRUE(stop.CanCollect()) << trophies;
        Road().ForceScrollTo(stop.RectT());
        ui().Click(stop.RectT());
        stop.Clicked();  // a second finger, before the fade to the next screen covers the card
        if (shownOn == Chest) TapThrough(Chest, "Tap area");
        TapThrough(RewardsSummary, "Continue");
        ASSERT_TRUE(Reaches(TrophyRoad));
    }
};

TEST_F(TrophyRoadFlow, EachKindOfRewardIsGivenOnceAndKeptAcrossAReconnectAndARestart) {
    ReachHomeWithTrophies();
    OpenRoad();
    struct Kind {
        const char* what;
        int stop;
    };
    for (const Kind& kind :
         std::vector<Kind>{{"coins", 40}, {"blueprints", 60}, {"gems", 155}, {"upgrade kits", 1'200}}) {
        const auto& record =
            Client().Game().configDatabase->TrophyRoadRewards()[StopId(kind.stop)]->config->rewards.front();
        const int held = Profile().userWallet.GetCurrencyAmount(record.id);
        const int heldOnServer = ServerProfile().userWallet.GetCurrencyAmount(record.id);
        Collect(kind.stop, RewardsSummary);
        EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(record.id), held + record.amount) << kind.what;
        EXPECT_EQ(ServerProfile().userWallet.GetCurrencyAmount(record.id), heldOnServer + record.amount)
            << kind.what;
        EXPECT_FALSE(Stop(kind.stop).CanCollect()) << kind.what;
    }
    EXPECT_EQ(StoredCollected().size(), 4u);

    // A reconnect with the road open builds it from the server's profile, which knows all four.
    ASSERT_TRUE(Reconnect());
    OpenRoad();
    for (const int stop : {40, 60, 155, 1'200}) EXPECT_FALSE(Stop(stop).CanCollect()) << stop;
    EXPECT_TRUE(Stop(FirstStop()).CanCollect()) << "what was not collected still waits";

    Restart();
    ASSERT_TRUE(ReachesHome());
    OpenRoad();
    for (const int stop : {40, 60, 155, 1'200}) EXPECT_FALSE(Stop(stop).CanCollect()) << stop;
    EXPECT_TRUE(Stop(FirstStop()).CanCollect());
}

TEST_F(TrophyRoadFlow, AChestOpensOnItsOwnScreenAndLeadsBackToTheRoad) {
    ReachHomeWithTrophies();
    OpenRoad();
    Collect(100, Chest);
    EXPECT_FALSE(Stop(100).CanCollect());
    EXPECT_THAT(StoredCollected(), testing::ElementsAre(StopId(100)));
    EXPECT_TRUE(ServerProfile().pendingChests.empty()) << "the chest was opened, not left waiting";
    for (const auto& currency : Client().Game().configDatabase->Currencies()) {
        EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(currency->id),
                  ServerProfile().userWallet.GetCurrencyAmount(currency->id))
            << "the game holds what the chest gave, as the server does: " << currency->titleKey;
    }
}

}  // namespace
}  // namespace velkor
