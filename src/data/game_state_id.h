/*
 * Numbers the screens and gives their names as text. The values are implicit and count from 0, so
 * Home is 0 and TourMap is 25; inserting or removing an entry renumbers those after it.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace velkor {

/// The game's screens, as the navigator numbers them. `Tours` has no state.
enum class GameStateId {
    Home,
    // Still takes up the value 1, which keeps Cars at 2 and the later screens at their numbers.
    Tours,
    Cars,
    Store,
    Matchmaking,
    HudTimeTrialState,
    Workshop,
    Cards,
    TrackPreview,
    HudVersusState,
    Podium,
    RaceFinished,
    CarPresentation,
    CarUpgrade,
    ModuleUpgrade,
    TrophyRoad,
    RewardsSummary,
    Chest,
    NewCarUnlockedPromptState,
    CarLevelUpCelebration,
    Leaderboards,
    PackChestDetails,
    OfferSummary,
    Settings,
    Customization,
    TourMap
};
// Lists the enumerators a second time, so a new screen has to be added here too.
VELKOR_ENUM_NAMES(GameStateId, Home, Tours, Cars, Store, Matchmaking, HudTimeTrialState, Workshop, Cards,
                  TrackPreview, HudVersusState, Podium, RaceFinished, CarPresentation, CarUpgrade,
                  ModuleUpgrade, TrophyRoad, RewardsSummary, Chest, NewCarUnlockedPromptState,
                  CarLevelUpCelebration, Leaderboards, PackChestDetails, OfferSummary, Settings,
                  Customization, TourMap);

}  // namespace velkor
