#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_links.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

/// The sample player has collected the road's rewards below this.
constexpr int CollectedBelow = 900;
/// trophies between a fallen player's best and present totals
constexpr int BestAbove = 600;
/// s for the bar to run from nothing to the sample player's total on a first visit
constexpr double SettledSeconds = TrophyRoadView::LongestAnimation + 1.5;

void CollectEarlyRewards(PrivateProfile& profile) {
    profile.Change([](PlayerLedger player) {
        auto& collected = player.record.collectedTrophyRoadRewards;
        collected.clear();
        for (const auto& reward : player.catalogue.TrophyRoadRewards()) {
            if (reward->config->trophies < CollectedBelow) collected.push_back(reward->id);
        }
    });
}

/// A player who has lost trophies since the best total: the best bar runs on past the present one.
void FallBelowBest(PrivateProfile& profile) {
    const int best = profile.TotalPlayerTrophies() + BestAbove;
    profile.Change([best](PlayerLedger player) { player.record.playerTrophies.maxTrophies = best; });
}

GalleryEntry RoadEntry(std::string name, double seconds, bool belowBest = false) {
    return {std::move(name),
            [belowBest](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                CollectEarlyRewards(*StageSamplePlayer(game));
                if (belowBest) FallBelowBest(*StageSamplePlayer(game));
                ui.navigator->PushState(GameStateId::TrophyRoad, nullptr, true);
                return nullptr;
            },
            seconds};
}

}  // namespace

GalleryTable TrophyRoadGallery() {
    return {
        RoadEntry("TrophyRoad", SettledSeconds),
        RoadEntry("TrophyRoadFilling", 2.0),
        RoadEntry("TrophyRoadBelowBest", SettledSeconds, true),
        PopUpEntry("TrophyRoadTipPopUp",
                   [](const ViewControllerFactory& factory) -> std::shared_ptr<IViewController> {
                       PrivateProfile& profile = *StageSamplePlayer(factory.Game());
                       CollectEarlyRewards(profile);
                       for (const auto& [id, item] : profile.trophyRoadRewardItems) {
                           if (item.collected) continue;
                           return HomeLinks::CreateTrophyRoadTipPopUp(
                               factory, item, LocalizedText("trophy_road.title"),
                               LocalizedText("trophy_road.tip_message"), LocalizedText("trophy_road.collect"),
                               LocalizedText("new_car_unlocked_prompt.check_later"), [](bool) {});
                       }
                       return nullptr;
                   }),
    };
}

}  // namespace velkor
