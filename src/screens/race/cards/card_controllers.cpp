/*
 * Makes and drives the cards shown around a race: the track's title, the finish overlay, the time
 * trial result and the loading screen. The factory methods pass either the UI context alone or,
 * through Make, the game context as well. The result and loading controllers turn game data into
 * plain view models in their constructors. Only the time trial result acts on input, by leading
 * back to the menu.
 */
#include "screens/race/cards/card_controllers.h"

#include <algorithm>

#include "art/pictures/catalogue_pictures.h"
#include "data/config_database.h"
#include "data/match/match_profile.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "metagame/profile/private_profile.h"
#include "race/match/race_state.h"
#include "screens/game/app_root.h"
#include "screens/game/view_controller_factory.h"
#include "services/analytics/velkor_analytics.h"

namespace velkor {

namespace {

// Laps belong to the tour's entry for a track, not to the track itself. A track that the tour does
// not list gives a dash in place of a number.
std::string LapsOn(const TourData& tour, UniqueId trackId) {
    const auto entry = std::ranges::find(tour.config->tracks, trackId, &TrackTour::trackId);
    return entry == tour.config->tracks.end() ? "-" : std::to_string(entry->laps);
}

/// The weakest car starts first.
std::vector<RaceLoadingPlayerModel> Grid(const GameContext& game, std::span<const MatchProfile> profiles) {
    // The span is read-only and belongs to the caller, so a copy is sorted.
    std::vector<MatchProfile> racers(profiles.begin(), profiles.end());
    // Sorted by the power of the selected deck, upwards. The sort is stable, so equal racers keep
    // the order they came in: powers 900, 700, 900 give 700, then the first 900, then the second.
    std::ranges::stable_sort(racers, {}, [](const MatchProfile& racer) { return racer.selectedDeck.power; });

    const ConfigDatabase& database = *game.configDatabase;
    std::vector<RaceLoadingPlayerModel> rows;
    for (const MatchProfile& racer : racers) {
        // Find gives a pointer to the table's entry, which is itself a pointer: hence the null
        // check first and the double dereference after it.
        const auto* known = database.Cars().Find(racer.selectedDeck.car.id);
        if (!known) {
            // One unknown car fails the whole grid. The message names the racer and the car id, so
            // the mismatch in data can be traced.
            throw std::invalid_argument(fmt::format("{} drives a car that this game does not know, {}",
                                                    racer.playerName, racer.selectedDeck.car.id.ToString()));
        }
        const CarData& car = **known;
        // The local player is recognised by public id, not by name, since the row then shows a
        // localized "you" instead of the name.
        const bool isPlayer = racer.publicId == game.privateProfile->publicId;
        // The position is taken from the rows already there, before this one is added: the first
        // racer gets 1, the second 2.
        rows.push_back({.isPlayer = isPlayer,
                        .carImage = CarPicture(database, racer.selectedDeck),
                        .carPosition = std::to_string(rows.size() + 1),
                        .flagImage = database.GetFlag(racer.flagId)->sprite,
                        .carCategoryImage = database.GetCarCategory().GetCategoryIcon(car.config->category),
                        .playerName = isPlayer ? LocalizedText("race_loading.you") : racer.playerName,
                        .carModel = car.Title(),
                        .carTrophies = Utils::FormatNumber(racer.trophies)});
    }
    return rows;
}

}  // namespace

auto ViewControllerFactory::CreateTrackPreviewController(std::string trackName, int laps,
                                                         GameMode gameMode) const
    -> Made<TrackPreviewController> {
    return std::make_shared<TrackPreviewController>(_uiContext,
                                                    TrackPreviewModel{std::move(trackName), laps, gameMode});
}

auto ViewControllerFactory::CreateRaceFinishedController() const -> Made<RaceFinishedViewController> {
    return std::make_shared<RaceFinishedViewController>(_uiContext);
}

auto ViewControllerFactory::CreateRaceOverTimeTrialPopUpController(const RaceState& state,
                                                                   const MatchConfig& config) const
    -> Made<RaceOverTimeTrialPopUpController> {
    return Make<RaceOverTimeTrialPopUpController>(state, config);
}

auto ViewControllerFactory::CreateRaceLoadingPopUp(UniqueId trackId, UniqueId tourId,
                                                   std::span<const MatchProfile> profiles) const
    -> Made<RaceLoadingPopUpController> {
    return Make<RaceLoadingPopUpController>(trackId, tourId, profiles);
}

// The config is kept, because OnContinue needs its match id and mode later. The race state is only
// read here and not stored.
RaceOverTimeTrialPopUpController::RaceOverTimeTrialPopUpController(GameContext& gameContext,
                                                                   UIContext& uiContext,
                                                                   const RaceState& state, MatchConfig config)
    : AViewController(uiContext), _gameContext(gameContext), _config(std::move(config)) {
    // The lap times may be absent altogether or present without entries; both give an empty list.
    // Otherwise the laps of the first entry are shown.
    const bool hasLaps = state.raceEndLapTimes && !state.raceEndLapTimes->empty();
    _view->Setup({hasLaps ? state.raceEndLapTimes->begin()->second : std::vector<float>()});
}

void RaceOverTimeTrialPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnContinueClicked.Subscribe([this] { OnContinue(); });
}

void RaceOverTimeTrialPopUpController::OnContinue() {
    // The match is reported while the popup is still open; it is then closed before the menu is
    // loaded.
    _gameContext.analytics->MatchReview(_config.matchId, _config.gameMode);
    ClosePopUp();
    _gameContext.app->LoadMenu({.withTransition = true});
}

// Everything is read once, here. The profiles and the game context are not kept, so the caller's
// span need not outlive the construction.
RaceLoadingPopUpController::RaceLoadingPopUpController(GameContext& gameContext, UIContext& uiContext,
                                                       UniqueId trackId, UniqueId tourId,
                                                       std::span<const MatchProfile> profiles)
    : AViewController(uiContext) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    // The track and the tour are dereferenced without a check, so both ids must be known to the
    // database.
    const TrackData& track = *database.Tracks()[trackId];
    const auto& hints = RaceLoadingPopUpView::HintKeys;
    _view->Setup({.trackName = LocalizedText(track.trackTitle),
                  .lapsNumber = LapsOn(*database.Tours()[tourId], trackId),
                  .trackImage = track.thumbnail,
                  .trackPreviewImage = track.background,
                  .hasAsphalt = track.hasAsphalt,
                  .hasMud = track.hasMud,
                  .isInverted = track.isInverted,
                  .hint = LocalizedText(hints[Service<Random>().Range(0, static_cast<int>(hints.size()))]),
                  .players = Grid(gameContext, profiles)});
}

}  // namespace velkor
