#include "data/config_database.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "metagame/profile/player_trophies.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_links.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

/// The sample player has collected the road's rewards below this, and leaves the last few for the picture.
constexpr int CollectedBelow = 3'000;
/// trophies between a fallen player's best and present totals
constexpr int BestAbove = 600;
/// trophies that the sample has won since the last visit: a race's worth
constexpr int WonSinceLastVisit = 30;
/// s for a bar that runs a race's worth of trophies, with the arrival of a league on the way, to settle
constexpr double LeagueUpSeconds = 3.4;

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

/// The active car wins its way to a few trophies past the first league above the sample's total, so that
/// the last race's trophies took the player into it.
void JustPastTheNextLeague(PlayerLedger player) {
    constexpr int PastTheLeague = WonSinceLastVisit / 3;
    PlayerTrophies trophies(player.record.playerTrophies, player.catalogue);
    const int total = trophies.GetPlayerTotalTrophies();
    std::optional<int> next;
    for (const auto& league : player.catalogue.Leagues()) {
        const int least = league->config->trophies;
        if (least > total && (!next || least < *next)) next = least;
    }
    if (next) trophies.AddTourTrophies(player.record.activeCarId, *next + PastTheLeague - total);
    player.record.playerTrophies.maxTrophies = trophies.GetPlayerTotalTrophies();
}

/// The road as the player finds it: the device remembers the total of the last visit, `sinceLastVisit`
/// below the present one.
GalleryEntry RoadEntry(std::string name, double seconds, int sinceLastVisit,
                       std::function<void(PlayerLedger)> more = nullptr) {
    return {std::move(name),
            [sinceLastVisit](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                const int total = game.privateProfile->playerTrophies.GetPlayerTotalTrophies();
                Service<Preferences>().SetInt(TrophyRoadController::lastTimeOpenedTrophiesKey,
                                              total - sinceLastVisit);
                ui.navigator->PushState(GameStateId::TrophyRoad, nullptr, true);
                return nullptr;
            },
            seconds,
            [more = std::move(more)](PlayerLedger player) {
                CollectEarlyRewards(player);
                if (more) more(player);
            }};
}

}  // namespace

GalleryTable TrophyRoadGallery() {
    return {
        RoadEntry("TrophyRoad", 1.5, 0),
        RoadEntry("TrophyRoadFilling", 2.0, WonSinceLastVisit),
        RoadEntry("TrophyRoadLeagueUp", LeagueUpSeconds, WonSinceLastVisit, JustPastTheNextLeague),
        RoadEntry("TrophyRoadBelowBest", 1.5, 0, FallBelowBest),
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
