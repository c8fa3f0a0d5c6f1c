#pragma once

#include <span>
#include <string>

#include "data/cars/car_part_identifier.h"
#include "data/game_state_id.h"
#include "data/input/control_type.h"
#include "data/race/game_mode.h"
#include "foundation/unique_id.h"

namespace velkor {

class AssistConfig;
class ConfigDatabase;
class IAssistPreferences;
class PlayerDeck;
class PrivateProfile;
struct MatchConfig;
struct MatchProfile;
struct RaceAnalytics;

/// The start and the end of a race.
class IGameplayAnalytics {
public:
    virtual ~IGameplayAnalytics() = default;

    virtual void MatchStart(const PlayerDeck& deck, const MatchConfig& matchConfig,
                            const ConfigDatabase& database, int carTrophyCount, int raceCount,
                            ControlType selectedControl) = 0;
    virtual void MatchFinish(const PlayerDeck& deck, const MatchConfig& matchConfig,
                             const ConfigDatabase& database, int carTrophyCount, int raceCount,
                             ControlType selectedControl, float averagePing, const RaceAnalytics& race) = 0;
};

/// The two tutorial races.
class IFTUEGameplayAnalytics {
public:
    virtual ~IFTUEGameplayAnalytics() = default;

    virtual void TutorialStart() = 0;
    virtual void TutorialAcceleration() = 0;
    virtual void TutorialCurve(int curve) = 0;
    virtual void TutorialBrake() = 0;
    virtual void TutorialControl(ControlType oldControl, ControlType newControl, bool noShow) = 0;
    virtual void TutorialCrashed(int curve) = 0;
    virtual void TutorialSecondRaceLoad() = 0;
    virtual void TutorialEnergy() = 0;
    virtual void TutorialNitro() = 0;
    virtual void TutorialSecondRaceFirstLap(float elapsedTime) = 0;
    virtual void TutorialRewardsScreen() = 0;
    virtual void TutorialMatchFinish(UniqueId matchId, const RaceAnalytics& race) = 0;
};

/// A new player's steps through the menus.
class IFTUEMetagameAnalytics {
public:
    virtual ~IFTUEMetagameAnalytics() = default;

    virtual void AchievedLocation(const std::string& stepName, const std::string& location) = 0;
    virtual void CompleteStep(const std::string& stepName) = 0;
};

/// How far each attempt to sign in gets.
class IMetagameConnectionFunnelAnalytics {
public:
    virtual ~IMetagameConnectionFunnelAnalytics() = default;

    virtual void StartConnection() = 0;
    virtual void ClientFirstConnect(bool success) = 0;
    virtual void ClientConnect(bool success) = 0;
    virtual void Authenticate(bool success) = 0;
    virtual void GetConfigHashes(bool success) = 0;
    virtual void InjectMetagame() = 0;
    virtual void Disconnected() = 0;
};

/// Everything that the game reports of what its player does.
class IVelkorAnalytics : public IGameplayAnalytics,
                         public IFTUEGameplayAnalytics,
                         public IFTUEMetagameAnalytics,
                         public IMetagameConnectionFunnelAnalytics {
public:
    virtual void InitialLoading() = 0;
    virtual void StartRemoteConfig() = 0;
    virtual void LoadLocalizations() = 0;
    virtual void StateChanged(GameStateId state) = 0;
    virtual void MatchFind() = 0;
    virtual void MatchFindError(const std::string& error) = 0;
    virtual void MatchFound(float elapsedTime, UniqueId matchId, const std::string& trackName,
                            std::span<const MatchProfile> profiles) = 0;
    virtual void MatchReview(UniqueId matchId, GameMode gameMode) = 0;
    virtual void MatchDisconnected(const PlayerDeck& deck, ControlType selectedControl, UniqueId matchId,
                                   GameMode gameMode, int raceCount) = 0;
    virtual void SelectedControlChanged(ControlType newController, ControlType oldController) = 0;
    virtual void TourUnlocked(UniqueId carId, int tour, UniqueId tourId, int raceCount,
                              ControlType selectedControl) = 0;
    virtual void SetAssistsMemory(const AssistConfig& config, const IAssistPreferences& preferences) = 0;
    virtual void AssistsChanged(const AssistConfig& config, const IAssistPreferences& preferences) = 0;
    virtual void CarUnlocked(UniqueId carId, int totalCars) = 0;
    virtual void CarUpgradeLevel(UniqueId carId, int level) = 0;
    virtual void CarModuleUpgradeLevel(UniqueId carId, CarPartIdentifier part, int level) = 0;
    virtual void RatePopupShown() = 0;
    virtual void RateMeTriggered(int displayCounter) = 0;
    virtual void RateMeRated(int numberOfStars, int displayCounter) = 0;
    virtual void RateMeComment(int numberOfStars, int displayCounter, const std::string& playerComment) = 0;
    virtual void CarChange(UniqueId carId, const std::string& screen) = 0;
    virtual void TrophyRoadRewardClaimed(UniqueId rewardId, int currentTrophyCount, int maxTrophyCount) = 0;
    virtual void PlayerStatus(const PrivateProfile& profile, const ConfigDatabase& database) = 0;
    virtual void QuickSelectorTourMap(UniqueId oldCar, UniqueId newCar) = 0;
    virtual void QuickSwapTourMap(UniqueId oldCar, UniqueId newCar) = 0;
    virtual void TourMapPopUpDisplayed(int tour) = 0;
    virtual void TourMapPopUpClosed(int tour) = 0;
    virtual void TourFindMatch(bool changedCarTourMap) = 0;
};

class NullVelkorAnalytics : public IVelkorAnalytics {
public:
    void MatchStart(const PlayerDeck&, const MatchConfig&, const ConfigDatabase&, int, int,
                    ControlType) override {}
    void MatchFinish(const PlayerDeck&, const MatchConfig&, const ConfigDatabase&, int, int, ControlType,
                     float, const RaceAnalytics&) override {}
    void TutorialStart() override {}
    void TutorialAcceleration() override {}
    void TutorialCurve(int) override {}
    void TutorialBrake() override {}
    void TutorialControl(ControlType, ControlType, bool) override {}
    void TutorialCrashed(int) override {}
    void TutorialSecondRaceLoad() override {}
    void TutorialEnergy() override {}
    void TutorialNitro() override {}
    void TutorialSecondRaceFirstLap(float) override {}
    void TutorialRewardsScreen() override {}
    void TutorialMatchFinish(UniqueId, const RaceAnalytics&) override {}
    void AchievedLocation(const std::string&, const std::string&) override {}
    void CompleteStep(const std::string&) override {}
    void StartConnection() override {}
    void ClientFirstConnect(bool) override {}
    void ClientConnect(bool) override {}
    void Authenticate(bool) override {}
    void GetConfigHashes(bool) override {}
    void InjectMetagame() override {}
    void Disconnected() override {}
    void InitialLoading() override {}
    void StartRemoteConfig() override {}
    void LoadLocalizations() override {}
    void StateChanged(GameStateId) override {}
    void MatchFind() override {}
    void MatchFindError(const std::string&) override {}
    void MatchFound(float, UniqueId, const std::string&, std::span<const MatchProfile>) override {}
    void MatchReview(UniqueId, GameMode) override {}
    void MatchDisconnected(const PlayerDeck&, ControlType, UniqueId, GameMode, int) override {}
    void SelectedControlChanged(ControlType, ControlType) override {}
    void TourUnlocked(UniqueId, int, UniqueId, int, ControlType) override {}
    void SetAssistsMemory(const AssistConfig&, const IAssistPreferences&) override {}
    void AssistsChanged(const AssistConfig&, const IAssistPreferences&) override {}
    void CarUnlocked(UniqueId, int) override {}
    void CarUpgradeLevel(UniqueId, int) override {}
    void CarModuleUpgradeLevel(UniqueId, CarPartIdentifier, int) override {}
    void RatePopupShown() override {}
    void RateMeTriggered(int) override {}
    void RateMeRated(int, int) override {}
    void RateMeComment(int, int, const std::string&) override {}
    void CarChange(UniqueId, const std::string&) override {}
    void TrophyRoadRewardClaimed(UniqueId, int, int) override {}
    void PlayerStatus(const PrivateProfile&, const ConfigDatabase&) override {}
    void QuickSelectorTourMap(UniqueId, UniqueId) override {}
    void QuickSwapTourMap(UniqueId, UniqueId) override {}
    void TourMapPopUpDisplayed(int) override {}
    void TourMapPopUpClosed(int) override {}
    void TourFindMatch(bool) override {}
};

}  // namespace velkor
