#pragma once

#include <memory>

#include "race/presentation/client_race_dependencies.h"
#include "screens/match/match_client.h"

/// What online and local matches have in common.
namespace velkor {

class AGameController;
class PlayerDeck;
struct MatchConfig;
struct MatchSetupInfo;
struct PodiumStateParam;
struct RaceOutcome;

/// The scene, the screens and the assists of a race that the player sees.
ClientRaceDependencies RacePresentation(GameContext& game, UIContext& ui);

/// Hooks that keep the race's loading screen up while the track loads, and for a moment after.
IMatchClient::LoadingHooks BehindLoadingScreen(GameContext& game, const MatchSetupInfo& match);

void ReportMatchStart(const GameContext& game, const PlayerDeck& deck, const MatchConfig& config);

/// The podium of a race that has ended, before any rewards.
std::shared_ptr<PodiumStateParam> PodiumOf(const RaceOutcome& outcome, const MatchConfig& config,
                                           UniqueId trackId);

/// Fades to the podium, and releases the race behind the fade.
void PushPodium(UIContext& ui, AGameController& race, std::shared_ptr<PodiumStateParam> podium);

void AbandonRace(AGameController& race);

}  // namespace velkor
