/*
 * Makes up a finished race from the player's profile and the configuration, and can open the
 * podium state with it. The result has the same type as a real one, so the screen handles it in
 * the same way.
 */
#include "screens/race/podium/podium_mocker.h"

#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"
#include "ui/framework/ui_context.h"

namespace velkor {
namespace {

constexpr int LocalPlace = 3;
constexpr std::string_view ChestId = "ff47b440-130d-4517-b2b3-071160746c52";

DriverInfo GetMockPlayer(int place, const PrivateProfile& profile, const ConfigDatabase& database) {
    // The model knows the local player by this id alone, so just one driver may carry the
    // profile's.
    return {.publicId = place == LocalPlace ? profile.publicId : UniqueId::Generate(),
            .playerName = fmt::format("MockPlayerName{}", place),
            .flagId = database.RandomFlag()->id,
            .profileImageId = database.RandomProfileImage()->id,
            .deck = profile.Deck(),
            .finalPosition = place,
            .lapTimes = {34.52f, 31.087f, 30.914f}};
}

}  // namespace

PodiumStateParam PodiumMocker::MockRace(const PrivateProfile& profile, const ConfigDatabase& database) {
    PodiumStateParam race;
    // Deliberately not in finishing order: the ranking comes out right only because the model
    // sorts it.
    for (const int place : {4, LocalPlace, 2, 1, 5, 6})
        race.drivers.push_back(GetMockPlayer(place, profile, database));
    race.trophies = 100;
    // Claiming opens this chest only if the profile has it among its pending ones; otherwise the
    // controller goes to the menu.
    race.gachaId = UniqueId(ChestId);
    race.trackId = database.GetFirstTour()->config->tracks.front().trackId;
    race.numberOfLaps = 3;
    race.isPromotion = true;
    return race;
}

void PodiumMocker::GotoPodiumMocked(const GameContext& gameContext, UIContext& uiContext) {
    uiContext.navigator->GotoState(GameStateId::Podium,
                                   std::make_shared<PodiumStateParam>(
                                       MockRace(*gameContext.privateProfile, *gameContext.configDatabase)));
}

}  // namespace velkor
