#include <array>

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/scene/waits.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/profile/private_profile.h"
#include "race/match/race_state.h"
#include "race/match/versus_match.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/match/client_local_match.h"
#include "screens/race/cards/card_controllers.h"
#include "screens/race/podium/podium_mocker.h"
#include "screens/race/podium/podium_state.h"
#include "screens/race/race_states.h"
#include "screens/race/tutorial/tutorial_matches.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// Long enough for the race to load and the cars to stand on the grid.
constexpr double RaceSeconds = 6.0;
/// Past the track's preview, the cars' and the countdown, into the first lap.
constexpr double RacingSeconds = MatchConfig::TrackPreviewTime + MatchConfig::TotalCountdownTime + 3.0;
constexpr double PodiumSeconds = 5.0;

std::shared_ptr<void> StartMatch(GameContext& game, UIContext& ui, std::shared_ptr<IMatchClient> match) {
    game.clientMatch = std::move(match);
    game.clientMatch->StartGame(ui, game, {});
    return nullptr;
}

std::shared_ptr<void> StartTimeTrial(GameContext& game, UIContext& ui) {
    const ConfigDatabase& database = *game.configDatabase;
    const auto tour = database.GetFirstTour();
    const UniqueId trackId = tour->config->tracks.front().trackId;
    MatchConfig config = VersusMatchConfig(database, UniqueId::Generate(), tour->id, trackId);
    config.gameMode = GameMode::TimeTrial;
    config.abilityConfig = database.GetGameData().Mode(GameMode::TimeTrial).ability;
    return StartMatch(
        game, ui,
        std::make_shared<ClientLocalMatch>(game.privateProfile->Deck(), database.Tracks()[trackId], config));
}

/// Over a race on the grid, as the race itself would show it.
Task<> GoOverTheRace(GameContext& game, UIContext& ui, GameStateId state, StateParam param) {
    StartTimeTrial(game, ui);
    co_await Seconds(RaceSeconds - 1.0);
    ui.navigator->GotoState(state, std::move(param));
}

std::shared_ptr<void> ShowTrackPreview(GameContext& game, UIContext& ui) {
    const auto param = std::make_shared<PreviewStateParam>();
    const ConfigDatabase& database = *game.configDatabase;
    param->trackName = database.Tracks()[database.GetFirstTour()->config->tracks.front().trackId]->trackTitle;
    param->numberOfLaps = 3;
    GoOverTheRace(game, ui, GameStateId::TrackPreview, param);
    return nullptr;
}

/// The player and a full grid of bots, as the backend fills a race: each bot in a model of the player's car's
/// tier at its levels, in looks of its own, and with the player's trophies.
std::vector<MatchProfile> SampleGrid(const GameContext& game) {
    const ConfigDatabase& database = *game.configDatabase;
    const PrivateProfile& player = *game.privateProfile;
    const CarItem& car = *player.ActiveCar();
    const auto idOf = [](const auto& look) { return look ? look->id : UniqueId::Empty; };
    const MatchProfile::CarPart model{car.GetUniqueId(), car.GetPartsAbsoluteLevel()};
    std::vector<MatchProfile> racers{
        {.publicId = player.publicId,
         .playerName = player.Name(),
         .selectedDeck = {model, MatchProfile::GetAbilities(database), idOf(car.activeDecal),
                          idOf(car.activePattern), idOf(car.activePaint),
                          MatchProfile::GetPower(database, model)},
         .flagId = player.FlagId(),
         .profileImageId = player.ProfileImageId(),
         .trophies = player.GetActiveCarTrophies()}};
    std::vector<const CarData*> peers;
    for (const auto& other : database.Cars()) {
        if (other->config->tier == car.Data()->config->tier) peers.push_back(other.get());
    }
    std::vector<std::string> names;
    for (ClientId id = 1; id < 8; ++id) {
        const CarConfig& looks = *peers[id % peers.size()]->config;
        MatchProfile racer{.clientId = id,
                           .publicId = UniqueId::Generate(),
                           .flagId = database.RandomFlag()->id,
                           .profileImageId = database.RandomProfileImage()->id,
                           .trophies = player.GetActiveCarTrophies(),
                           .botDifficulty = 1.0f};
        racer.selectedDeck.car = {peers[id % peers.size()]->id, model.partLevels};
        if (!looks.paints.empty()) racer.selectedDeck.paintId = looks.paints[id % looks.paints.size()];
        if (!looks.patterns.empty())
            racer.selectedDeck.patternId = looks.patterns[id % looks.patterns.size()];
        racers.push_back(MatchProfile::CreateBotProfile(database, std::move(racer), names));
        names.push_back(racers.back().playerName);
    }
    return racers;
}

/// A race of the player's tour against the bots of a full grid, as an online race shows it.
std::shared_ptr<void> StartVersusRace(GameContext& game, UIContext& ui) {
    const ConfigDatabase& database = *game.configDatabase;
    const auto tour = game.privateProfile->GetActiveCarTour();
    const UniqueId trackId = tour->config->tracks.front().trackId;
    OrderedMap<int, MatchProfile> bots;
    const std::vector<MatchProfile> grid = SampleGrid(game);
    for (size_t slot = 1; slot < grid.size(); ++slot) bots[static_cast<int>(slot)] = grid[slot];
    return StartMatch(
        game, ui,
        std::make_shared<ClientLocalMatch>(
            game.privateProfile->Deck(), database.Tracks()[trackId],
            VersusMatchConfig(database, UniqueId::Generate(), tour->id, trackId), std::move(bots)));
}

std::shared_ptr<void> ShowRaceLoading(GameContext& game, UIContext&) {
    const auto tour = game.privateProfile->GetActiveCarTour();
    const auto screen = game.factory->CreateRaceLoadingPopUp(tour->config->tracks.front().trackId, tour->id,
                                                             SampleGrid(game));
    screen->Present(false);
    return screen;
}

/// Three laps of a time trial, the second the best.
std::shared_ptr<void> ShowTimeTrialResults(GameContext& game, UIContext& ui) {
    ui.navigator->PushState(GameStateId::Home, nullptr, true);
    RaceState race;
    race.currentState = RaceState::State::Finished;
    race.raceEndLapTimes.emplace();
    (*race.raceEndLapTimes)[0] = {41.237f, 39.804f, 40.512f};
    const auto tour = game.configDatabase->GetFirstTour();
    MatchConfig config = VersusMatchConfig(*game.configDatabase, UniqueId::Generate(), tour->id,
                                           tour->config->tracks.front().trackId);
    config.gameMode = GameMode::TimeTrial;
    ui.popUpManager->ShowPopUp(game.factory->CreateRaceOverTimeTrialPopUpController(race, config));
    return nullptr;
}

/// After the cars' intro, once the standings and the way on are up: the debug aid's race, with the
/// rivals named and driving as players would be.
GalleryEntry PodiumEntry() {
    GalleryEntry entry = StateEntry(GameStateId::Podium, [](GameContext& game) -> StateParam {
        auto race = std::make_shared<PodiumStateParam>(
            PodiumMocker::MockRace(*game.privateProfile, *game.configDatabase));
        constexpr std::array RivalNames{"Mira", "Okoro", "Valentina", "Lind", "Sato", "Reyes"};
        const auto& cars = game.configDatabase->Cars();
        for (DriverInfo& driver : race->drivers) {
            if (driver.publicId == game.privateProfile->publicId) {
                // The player as the race server reports them: their own name, flag and picture.
                driver.playerName = game.privateProfile->Name();
                driver.flagId = game.privateProfile->FlagId();
                driver.profileImageId = game.privateProfile->ProfileImageId();
                continue;
            }
            driver.playerName = RivalNames[static_cast<size_t>(driver.finalPosition - 1) % RivalNames.size()];
            // A rival's car of its own, at the player's levels, in looks that the catalogue offers for it.
            const auto& data = cars[(driver.finalPosition + 1) % cars.Count()];
            const CarConfig& looks = *data->config;
            const auto pick = [&driver](const std::vector<UniqueId>& ids) {
                return ids.empty() ? UniqueId::Empty
                                   : ids[static_cast<size_t>(driver.finalPosition) % ids.size()];
            };
            const ConfigDatabase& database = *game.configDatabase;
            driver.deck.UpdateCar(std::make_shared<CarItem>(
                data, database.Patterns().Get(pick(looks.patterns)),
                database.Decals().Get(pick(looks.decals)), database.Paints().Get(pick(looks.paints)),
                game.privateProfile->ActiveCar()->GetPartsAbsoluteLevel(), *database.GetGameData().config));
        }
        return race;
    });
    entry.seconds = PodiumSeconds;
    return entry;
}

}  // namespace

GalleryTable RaceGallery() {
    return {
        {"HudTimeTrialState", StartTimeTrial, RaceSeconds},
        {"HudVersusState", StartVersusRace, RacingSeconds},
        // The sweep along the grid under "Get ready", where the rivals' tags stand over their cars.
        {"HudVersusGetReady", StartVersusRace, MatchConfig::TrackPreviewTime + MatchConfig::CarsPreviewTime},
        // The coach's first word in the first race, which a new player drives in the starter car.
        Staged({"TutorialFirstRace",
                [](GameContext& game, UIContext& ui) {
                    return StartMatch(game, ui, TutorialMatches::FirstRace(game));
                },
                RaceSeconds},
               [](PlayerLedger player) { Newcomer(player, 0); }),
        {"TrackPreview", ShowTrackPreview, RaceSeconds},
        {"RaceFinished",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             GoOverTheRace(game, ui, GameStateId::RaceFinished, nullptr);
             return nullptr;
         },
         RaceSeconds},
        {"RaceLoadingPopUp", ShowRaceLoading},
        {"RaceOverTimeTrialPopUp", ShowTimeTrialResults},
        PodiumEntry(),
    };
}

}  // namespace velkor
