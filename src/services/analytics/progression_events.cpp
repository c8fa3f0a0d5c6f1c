/*
 * Turns the player's progress and choices into analytics events: steps, unlocks, upgrades,
 * ratings, car changes, the tour map and the assists. Most methods just name their arguments as
 * text parameters and send them at once. Certain milestones also send a token through
 * `SendAdjustEvent`, next to the ordinary event. The one piece of state used here is
 * `_assistsMemory`, the baseline that `SetAssistsMemory` takes and `AssistsChanged` compares with.
 */
#include "car/assists/assist_preferences.h"
#include "data/input/assist_config.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/sending.h"

namespace velkor {
namespace {

using namespace analytics;

/// "name:level;" for each assist that is on offer.
std::string GetAssistString(const AssistConfig& config, const IAssistPreferences& preferences) {
    // An assist named abs at level 2 and one named steering at level 0 give "abs:2;steering:0;".
    // The order is that of the config, and with no assist on offer the text is empty.
    std::string summary;
    for (const Assist assist : config.FeatureToggledAssists())
        summary +=
            fmt::format("{}:{};", config[assist].name, preferences.GetCachedAssistLevel(config[assist]));
    return summary;
}

}  // namespace

void VelkorAnalytics::AchievedLocation(const std::string& stepName, const std::string& location) {
    // The location is part of the event's id, so each pair of step and location is an event of its
    // own: Tour and Garage send "Tour_Garage".
    SendOneTimeEvent(stepName + "_" + location);
}

void VelkorAnalytics::CompleteStep(const std::string& stepName) {
    // A location called "Completed" would produce this same id in `AchievedLocation`, so that word
    // is taken.
    SendOneTimeEvent(stepName + "_Completed");
}

// The new control comes first in the arguments. Both have the same type, so the compiler would not
// notice a swap.
void VelkorAnalytics::SelectedControlChanged(ControlType newController, ControlType oldController) {
    SendEvent("Selected_Control_Changed",
              {{"ControlBefore", ValueOf(oldController)}, {"ControlAfter", ValueOf(newController)}});
}

void VelkorAnalytics::TourUnlocked(UniqueId carId, int tour, UniqueId tourId, int raceCount,
                                   ControlType selectedControl) {
    SendEvent("TourUnlocked", {{"carId", ValueOf(carId)},
                               {"tour", ValueOf(tour)},
                               {"tourID", ValueOf(tourId)},
                               {"raceCount", ValueOf(raceCount)},
                               {"selectedControl", ValueOf(selectedControl)}});
    // The number in the token's name is one above `tour`: 1 sends `unlockTour2` and 2 sends
    // `unlockTour3`. Other tours send the ordinary event alone.
    if (tour == 1) SendAdjustEvent(Tokens().unlockTour2, true);
    if (tour == 2) SendAdjustEvent(Tokens().unlockTour3, true);
}

void VelkorAnalytics::CarUnlocked(UniqueId carId, int totalCars) {
    SendEvent("CarUnlocked", {{"carId", ValueOf(carId)}, {"totalCars", ValueOf(totalCars)}});
    // Here the numbers agree, unlike those for tours and levels: the second car sends
    // `unlockCar2`. A total of 1 or 4 sends no token.
    if (totalCars == 2) SendAdjustEvent(Tokens().unlockCar2, true);
    if (totalCars == 3) SendAdjustEvent(Tokens().unlockCar3, true);
}

void VelkorAnalytics::CarUpgradeLevel(UniqueId carId, int level) {
    SendEvent("CarUpgradeLevel", {{"carId", ValueOf(carId)}, {"level", ValueOf(level)}});
    // One apart again: level 1 sends `upgradeCarLevel2`, level 2 sends `upgradeCarLevel3`, and
    // higher levels send no token.
    if (level == 1) SendAdjustEvent(Tokens().upgradeCarLevel2, true);
    if (level == 2) SendAdjustEvent(Tokens().upgradeCarLevel3, true);
}

void VelkorAnalytics::CarModuleUpgradeLevel(UniqueId carId, CarPartIdentifier part, int level) {
    SendEvent("CarModuleUpgradeLevel",
              {{"carId", ValueOf(carId)}, {"part", ValueOf(part)}, {"level", ValueOf(level)}});
    // The token depends on the level alone, so level 1 of any part on any car sends the same one.
    if (level == 1) SendAdjustEvent(Tokens().upgradeFirstCarModule, true);
    if (level == 2) SendAdjustEvent(Tokens().upgradeSecondCarModule, true);
}

void VelkorAnalytics::RatePopupShown() {
    SendAdjustEvent(Tokens().rateGamePopUp, true);
}

void VelkorAnalytics::RateMeTriggered(int displayCounter) {
    SendEvent("RateMeTriggered", {{"displayCounter", ValueOf(displayCounter)}});
    // Sends the token as well, so a caller needs only one of the two methods.
    RatePopupShown();
}

void VelkorAnalytics::RateMeRated(int numberOfStars, int displayCounter) {
    SendEvent("RateMeRated",
              {{"numberOfStars", ValueOf(numberOfStars)}, {"displayCounter", ValueOf(displayCounter)}});
}

void VelkorAnalytics::RateMeComment(int numberOfStars, int displayCounter, const std::string& playerComment) {
    SendEvent("RateMeComment", {{"numberOfStars", ValueOf(numberOfStars)},
                                {"displayCounter", ValueOf(displayCounter)},
                                {"playerComment", ValueOf(playerComment)}});
}

void VelkorAnalytics::CarChange(UniqueId carId, const std::string& screen) {
    // These parameter names start with a capital, unlike `carId` in the unlock events. The names
    // go out as written, so changing the case changes the data.
    SendEvent("CarChange", {{"CarId", ValueOf(carId)}, {"Screen", ValueOf(screen)}});
}

void VelkorAnalytics::TrophyRoadRewardClaimed(UniqueId rewardId, int currentTrophyCount, int maxTrophyCount) {
    SendEvent("TrophyRoadRewardClaimed", {{"RewardId", ValueOf(rewardId)},
                                          {"CurrentTrophies", ValueOf(currentTrophyCount)},
                                          {"MaxTrophies", ValueOf(maxTrophyCount)}});
}

void VelkorAnalytics::QuickSelectorTourMap(UniqueId oldCar, UniqueId newCar) {
    SendEvent("QuickSelectorTourMap", {{"oldCar", ValueOf(oldCar)}, {"newCar", ValueOf(newCar)}});
}

void VelkorAnalytics::QuickSwapTourMap(UniqueId oldCar, UniqueId newCar) {
    // Has the same parameters as `QuickSelectorTourMap`; only the event's name tells the two ways
    // of changing cars apart.
    SendEvent("QuickSwapTourMap", {{"oldCar", ValueOf(oldCar)}, {"newCar", ValueOf(newCar)}});
}

void VelkorAnalytics::TourMapPopUpDisplayed(int tour) {
    SendEvent("TourMapPopUpDisplayed", {{"tour", ValueOf(tour)}});
}

void VelkorAnalytics::TourMapPopUpClosed(int tour) {
    // Carries the tour alone, like the event for displaying, so the tour is what the two have in
    // common.
    SendEvent("TourMapPopUpClosed", {{"tour", ValueOf(tour)}});
}

void VelkorAnalytics::TourFindMatch(bool changedCarTourMap) {
    SendEvent("TourFindMatch", {{"changedCarTourMap", ValueOf(changedCarTourMap)}});
}

void VelkorAnalytics::SetAssistsMemory(const AssistConfig& config, const IAssistPreferences& preferences) {
    // Replaces the earlier baseline. Call it before the player can change anything, or the change
    // will already be part of it.
    _assistsMemory = GetAssistString(config, preferences);
}

void VelkorAnalytics::AssistsChanged(const AssistConfig& config, const IAssistPreferences& preferences) {
    const std::string summary = GetAssistString(config, preferences);
    // The texts are compared whole, so one different level is enough to send the event. A baseline
    // that was never taken equals no summary, not even an empty one, so the event is then sent.
    if (summary == _assistsMemory) return;
    EventParameters parameters;
    // Without a baseline the parameter is left out, which differs from an empty text, the sign
    // that no assist was on offer.
    if (_assistsMemory) parameters["AssistsBefore"] = *_assistsMemory;
    parameters["AssistsAfter"] = summary;
    // The baseline is only read here: later calls compare with the same one until
    // `SetAssistsMemory` takes another.
    SendEvent("Assists_Changed", parameters);
}

}  // namespace velkor
