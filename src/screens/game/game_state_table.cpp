/*
 * Pairs state ids with the functions that make their states, and hands the results to the
 * navigator. The table holds only ids and function pointers, so it is a compile-time constant and
 * creates no state by itself. `RegisterGameStates` walks it once per call and makes a fresh object
 * for each row. A new screen therefore needs its header included here and one row.
 */
#include "screens/game/game_state_table.h"

#include "progression/tour_map/tour_map_controller.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "screens/cars/new_car_unlocked_prompt.h"
#include "screens/garage/garage_states.h"
#include "screens/home/home_state.h"
#include "screens/matchmaking/matchmaking_view_controller.h"
#include "screens/race/podium/podium_state.h"
#include "screens/race/race_states.h"
#include "screens/rewards/chest_controller.h"
#include "screens/rewards/rewards_summary.h"
#include "screens/settings/settings_state.h"
#include "screens/store/offer_summary.h"
#include "screens/store/pack_chest_details.h"
#include "screens/store/store_state.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

// Gives every state class a function of the same signature, so that its address fits
// `GameStateRow::make`; `Make<HomeState>`, for one, returns a `HomeState` as a pointer to
// `AGameState`. `TState` must derive from `AGameState` and be constructible from these two
// references.
template <class TState>
std::shared_ptr<AGameState> Make(ViewControllerFactory& factory, CameraStackManager& cameras) {
    return std::make_shared<TState>(factory, cameras);
}

// A family that builds a screen puts its row in its place here; the order is the registration order.
constexpr GameStateRow Rows[] = {
    {GameStateId::Home, Make<HomeState>},
    {GameStateId::CarUpgrade, Make<CarUpgradeState>},
    {GameStateId::ModuleUpgrade, Make<ModuleUpgradeState>},
    {GameStateId::Cars, Make<CarsState>},
    {GameStateId::Store, Make<StoreState>},
    {GameStateId::HudTimeTrialState, Make<HudTimeTrialState>},
    {GameStateId::Matchmaking, Make<MatchmakingState>},
    {GameStateId::Workshop, Make<DecksState>},
    {GameStateId::Cards, Make<CardsState>},
    {GameStateId::TrackPreview, Make<TrackPreviewState>},
    {GameStateId::HudVersusState, Make<HudVersusState>},
    {GameStateId::Podium, Make<PodiumState>},
    {GameStateId::RaceFinished, Make<RaceFinishedState>},
    {GameStateId::CarPresentation, Make<CarPresentationState>},
    {GameStateId::RewardsSummary, Make<RewardsSummaryState>},
    {GameStateId::TrophyRoad, Make<TrophyRoadState>},
    {GameStateId::Chest, Make<ChestState>},
    {GameStateId::NewCarUnlockedPromptState, Make<NewCarUnlockedPromptState>},
    {GameStateId::CarLevelUpCelebration, Make<CarLevelUpCelebrationState>},
    {GameStateId::OfferSummary, Make<OfferSummaryState>},
    {GameStateId::Leaderboards, Make<LeaderboardsState>},
    {GameStateId::PackChestDetails, Make<PackChestDetailsState>},
    {GameStateId::Settings, Make<SettingsState>},
    {GameStateId::Customization, Make<CustomizationState>},
    {GameStateId::TourMap, Make<MapState>},
};

}  // namespace

// The span views the static array, so it stays valid after the call and nothing is copied.
std::span<const GameStateRow> GameStateTable() {
    return Rows;
}

// The states are all made here, before any is entered, from `Home` first to `TourMap` last.
// `factory` and `cameras` must outlive them, because `AGameState` keeps both by reference.
void RegisterGameStates(Navigator& navigator, ViewControllerFactory& factory, CameraStackManager& cameras) {
    for (const GameStateRow& row : Rows) navigator.RegisterState(row.id, row.make(factory, cameras));
}

}  // namespace velkor
