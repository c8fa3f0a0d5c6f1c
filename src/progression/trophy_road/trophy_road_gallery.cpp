#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "progression/trophy_road/trophy_road_controller.h"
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

void CollectEarlyRewards(PlayerLedger player) {
    auto& collected = player.record.collectedTrophyRoadRewards;
    collected.clear();
    for (const auto& reward : player.catalogue.TrophyRoadRewards()) {
        if (reward->config->trophies < CollectedBelow) collected.push_back(reward->id);
    }
}

/// A player who has lost trophies since the best total: the best bar runs on past the present one.
void FallBelowBest(PlayerLedger player) {
    const PlayerTrophies trophies(player.record.playerTrophies, player.catalogue);
    player.record.playerTrophies.maxTrophies = trophies.GetPlayerTotalTrophies() + BestAbove;
}

GalleryEntry RoadEntry(std::string name, double seconds, bool belowBest = false) {
    return {std::move(name),
            [](GameContext&, UIContext& ui) -> std::shared_ptr<void> {
                ui.navigator->PushState(GameStateId::TrophyRoad, nullptr, true);
                return nullptr;
            },
            seconds,
            [belowBest](PlayerLedger player) {
                CollectEarlyRewards(player);
                if (belowBest) FallBelowBest(player);
            }};
}

}  // namespace

GalleryTable TrophyRoadGallery() {
    return {
        RoadEntry("TrophyRoad", SettledSeconds),
        RoadEntry("TrophyRoadFilling", 2.0),
        RoadEntry("TrophyRoadBelowBest", SettledSeconds, true),
        Staged(PopUpEntry("TrophyRoadTipPopUp",
                          [](const ViewControllerFactory& factory) -> std::shared_ptr<IViewController> {
                              const PrivateProfile& profile = *factory.Game().privateProfile;
                              for (const auto& [id, item] : profile.trophyRoadRewardItems) {
                                  if (item.collected) continue;
                                  return HomeLinks::CreateTrophyRoadTipPopUp(
                                      factory, item, LocalizedText("trophy_road.title"),
                                      LocalizedText("trophy_road.tip_message"),
                                      LocalizedText("trophy_road.collect"),
                                      LocalizedText("new_car_unlocked_prompt.check_later"), [](bool) {});
                              }
                              return nullptr;
                          }),
               CollectEarlyRewards),
    };
}

}  // namespace velkor
