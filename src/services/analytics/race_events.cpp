/*
 * Reports matchmaking, races and the tutorial races. Each method turns its arguments into a flat
 * map of texts through ValueOf and hands it to the senders of the analytics namespace. MatchStart
 * and MatchFinish both build on GameplayParameters, so the two events of a race describe the car
 * and the match with the same keys. The tutorial's match ids choose other event names, and two
 * milestones also go to the attribution service. No state is kept here, so counts such as
 * raceCount have to come from the caller.
 */
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/match/player_deck.h"
#include "data/progression/tutorial_constants.h"
#include "race/match/match_config.h"
#include "race/match/race_analytics.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/sending.h"

namespace velkor {
namespace {

using namespace analytics;

// The race count at which MatchFinish also sends the race8 token.
constexpr int AttributedRaceCount = 8;

// A car without a paint, pattern or decal sends the text of the empty id, so these keys are
// present in every event.
std::string IdOrEmpty(const auto& asset) {
    return ValueOf(asset ? asset->id : UniqueId::Empty);
}

// Shared by the race events and MatchDisconnected, so that a part's level has the same key in all
// of them.
std::string LevelKey(CarPartIdentifier part) {
    return ValueOf(part) + "Level";
}

// The deck must have a car and the database must know that car's id, as both are dereferenced
// unchecked.
EventParameters GameplayParameters(const PlayerDeck& deck, const MatchConfig& matchConfig,
                                   const ConfigDatabase& database, int carTrophyCount, int raceCount,
                                   ControlType selectedControl) {
    const CarItem& car = *deck.Car();
    // The power rating is worked out here from the part levels: the car's configuration turns them
    // into parameters, and GetPower turns those into one number.
    const CarParams params =
        database.Cars()[car.GetUniqueId()]->ComputeCarParams(car.GetPartsAbsoluteLevel());
    EventParameters parameters{{"matchId", ValueOf(matchConfig.matchId)},
                               {"tourId", ValueOf(matchConfig.tourId)},
                               {"trackId", ValueOf(matchConfig.trackId)},
                               {"gameMode", ValueOf(matchConfig.gameMode)},
                               {"selectedControl", ValueOf(selectedControl)},
                               {"carTrophyCount", ValueOf(carTrophyCount)},
                               {"raceCount", ValueOf(raceCount)},
                               {"carName", car.Data()->config->name},
                               {"paint", IdOrEmpty(car.activePaint)},
                               {"pattern", IdOrEmpty(car.activePattern)},
                               {"decal", IdOrEmpty(car.activeDecal)},
                               {"powerRating", ValueOf(database.GetCarPartsData().GetPower(params))}};
    // One parameter is added for each part that the car lists, so the number of keys depends on
    // the car.
    for (const auto& [part, level] : car.GetPartsAbsoluteLevel()) parameters[LevelKey(part)] = ValueOf(level);
    return parameters;
}

// Prefixes every key with the car's number, which keeps the cars apart in one flat map. For car 0,
// the name goes under "0_Name" and the time of the lap with index 1 under "0_Lap_1_Time".
void AddCar(EventParameters& parameters, int number, const RaceAnalytics::CarAnalytics& car) {
    // The value stays generic so that ValueOf can choose the format by its type: names for enums,
    // seven digits for floating-point numbers.
    const auto add = [&](std::string_view key, const auto& value) {
        parameters[fmt::format("{}_{}", number, key)] = ValueOf(value);
    };
    add("PublicId", car.publicId);
    add("Name", car.playerName);
    add("StaticCollisions", car.totalStaticCollision);
    add("DynamicCollisions", car.totalDynamicCollision);
    add("FinalPlacement", car.finalPlacement);
    add("DriftTime", car.driftTime);
    // Surfaces and laps add as many keys as the car has entries, so two cars in the same event may
    // have different sets of keys.
    for (const auto& [surface, seconds] : car.surfaceTimes)
        add(fmt::format("Surface_{}_Time", surface), seconds);
    for (const auto& [index, lap] : car.lapAnalytics) {
        add(fmt::format("Lap_{}_Position", index), lap.position);
        add(fmt::format("Lap_{}_Time", index), lap.time);
    }
}

// These keys have no number in front because they describe the race as a whole, not one car.
void AddQuality(EventParameters& parameters, const RaceAnalytics::RaceQuality& quality) {
    parameters["FinalPlacementServer"] = ValueOf(quality.finalPlacementServer);
    parameters["FinalPlacementClient"] = ValueOf(quality.finalPlacementClient);
    parameters["RemoteGhostCount"] = ValueOf(quality.remoteGhostCount);
    parameters["UnstableConnTime"] = ValueOf(quality.unstableConnectionTime);
    parameters["RemotesBadConnCount"] = ValueOf(quality.remotesBadConnectionCount);
    parameters["Reconnected"] = ValueOf(quality.reconnected);
    parameters["AverageLatency"] = ValueOf(quality.averageLatency);
    parameters["CarrierNetwork"] = ValueOf(quality.carrierNetwork);
    parameters["Finished"] = ValueOf(quality.finished);
}

}  // namespace

void VelkorAnalytics::MatchFind() {
    SendEvent("Match_Find");
}

void VelkorAnalytics::MatchFindError(const std::string& error) {
    SendEvent("Match_FindError", {{"error", ValueOf(error)}});
}

void VelkorAnalytics::MatchReview(UniqueId matchId, GameMode gameMode) {
    SendEvent("Match_Review", {{"matchId", ValueOf(matchId)}, {"gameMode", ValueOf(gameMode)}});
}

// The number in front of each key is the profile's place in the span, from 0. An empty span leaves
// just the three parameters of the match.
void VelkorAnalytics::MatchFound(float elapsedTime, UniqueId matchId, const std::string& trackName,
                                 std::span<const MatchProfile> profiles) {
    EventParameters parameters{
        {"matchId", ValueOf(matchId)}, {"elapsedTime", ValueOf(elapsedTime)}, {"trackName", trackName}};
    for (size_t n = 0; n < profiles.size(); ++n) {
        parameters[ValueOf(n) + "_PublicId"] = ValueOf(profiles[n].publicId);
        parameters[ValueOf(n) + "_IsBot"] = ValueOf(profiles[n].isBot);
    }
    SendEvent("Match_Found", parameters);
}

void VelkorAnalytics::MatchDisconnected(const PlayerDeck& deck, ControlType selectedControl, UniqueId matchId,
                                        GameMode gameMode, int raceCount) {
    EventParameters parameters{{"matchId", ValueOf(matchId)}, {"carName", deck.Car()->Data()->config->name}};
    // Levels here come from GetCurrentLevel over all parts, while the start and finish events send
    // absolute levels under the same keys, so the two are not the same measure.
    for (const CarPartIdentifier part : GetAllCarParts())
        parameters[LevelKey(part)] = ValueOf(deck.Car()->GetCurrentLevel(part));
    parameters["selectedControl"] = ValueOf(selectedControl);
    parameters["gameMode"] = ValueOf(gameMode);
    parameters["raceCount"] = ValueOf(raceCount);
    SendEvent("Match_Disconnected", parameters);
}

void VelkorAnalytics::MatchStart(const PlayerDeck& deck, const MatchConfig& matchConfig,
                                 const ConfigDatabase& database, int carTrophyCount, int raceCount,
                                 ControlType selectedControl) {
    // The two tutorial matches send their own event without parameters and return, so they never
    // count as a Match_Start.
    if (matchConfig.matchId == TutorialConstants::IntroRaceTutorialMatchId)
        return SendEvent("Tutorial_1st_Race");
    if (matchConfig.matchId == TutorialConstants::FirstRaceTutorialMatchId)
        return SendEvent("Tutorial_2nd_Race_Start");
    SendEvent("Match_Start",
              GameplayParameters(deck, matchConfig, database, carTrophyCount, raceCount, selectedControl));
}

void VelkorAnalytics::MatchFinish(const PlayerDeck& deck, const MatchConfig& matchConfig,
                                  const ConfigDatabase& database, int carTrophyCount, int raceCount,
                                  ControlType selectedControl, float averagePing, const RaceAnalytics& race) {
    EventParameters parameters =
        GameplayParameters(deck, matchConfig, database, carTrophyCount, raceCount, selectedControl);
    parameters["averagePing"] = ValueOf(averagePing);
    // Numbers follow the iteration order of race.cars, not the finishing order; the result of each
    // car is in its FinalPlacement.
    int number = 0;
    for (const auto& [id, car] : race.cars) AddCar(parameters, number++, car);
    AddQuality(parameters, race.raceQualityData);
    SendEvent("Match_Finish", parameters);
    // The test is for equality, so race 9 does not send the token again. With oneTime false
    // nothing is remembered, and a second call with a count of 8 would send it twice.
    if (raceCount == AttributedRaceCount) SendAdjustEvent(Tokens().race8, false);
}

void VelkorAnalytics::TutorialStart() {
    SendEvent("Tutorial_Start");
}

void VelkorAnalytics::TutorialAcceleration() {
    SendEvent("Tutorial_Acceleration");
}

void VelkorAnalytics::TutorialBrake() {
    SendEvent("Tutorial_Brake");
}

void VelkorAnalytics::TutorialControl(ControlType oldControl, ControlType newControl, bool noShow) {
    SendEvent("Tutorial_Control", {{"control", ValueOf(oldControl)},
                                   {"new_control", ValueOf(newControl)},
                                   {"no_show", ValueOf(noShow)}});
}

void VelkorAnalytics::TutorialCrashed(int curve) {
    SendEvent("Tutorial_Crashed", {{"curve", ValueOf(curve)}});
}

void VelkorAnalytics::TutorialSecondRaceLoad() {
    SendEvent("Tutorial_2nd_Race");
}

void VelkorAnalytics::TutorialEnergy() {
    SendEvent("Tutorial_Energy");
}

void VelkorAnalytics::TutorialNitro() {
    SendEvent("Tutorial_Nitro");
}

void VelkorAnalytics::TutorialSecondRaceFirstLap(float elapsedTime) {
    SendEvent("Tutorial_2nd_Race_1st_lap", {{"elapsedTime", ValueOf(elapsedTime)}});
}

void VelkorAnalytics::TutorialRewardsScreen() {
    SendEvent("Tutorial_Rewards_Screen");
}

// The curve counts from 0: curve 0 sends "Tutorial_FirstCurve" and curve 4 "Tutorial_FifthCurve".
// Outside that range nothing is sent, which also keeps the array access in bounds.
void VelkorAnalytics::TutorialCurve(int curve) {
    constexpr std::array Ordinals{"First", "Second", "Third", "Fourth", "Fifth"};
    if (curve >= 0 && curve < std::ssize(Ordinals))
        SendEvent(fmt::format("Tutorial_{}Curve", Ordinals[curve]));
}

// Describes the race from the local player's side. If no car is marked as local, neither the event
// nor the attribution token is sent.
void VelkorAnalytics::TutorialMatchFinish(UniqueId matchId, const RaceAnalytics& race) {
    const auto local =
        std::ranges::find_if(race.cars, [](const auto& entry) { return entry.second.isLocalPlayer; });
    if (local == race.cars.end()) return;
    // The race time is the sum of the lap times, so laps of 30.5 and 29.25 give 59.75, and a car
    // without laps gives 0.
    float elapsedTime = 0.0f;
    for (const auto& [index, lap] : local->second.lapAnalytics) elapsedTime += lap.time;

    const EventParameters parameters{{"elapsedTime", ValueOf(elapsedTime)},
                                     {"position", ValueOf(local->second.finalPlacement)}};
    // The intro race is a one-time event and returns before the attribution call. Any other id is
    // taken as the second race.
    if (matchId == TutorialConstants::IntroRaceTutorialMatchId)
        return SendOneTimeEvent("Tutorial_1st_Race_End", parameters);
    SendEvent("Tutorial_2nd_Race_End", parameters);
    // The event above goes out on every call, but this token is counted only the first time, since
    // oneTime is true.
    SendAdjustEvent(Tokens().finishGameplayTutorial, true);
}

// Sends the same parameter as TutorialFinishedFirstLap under a different event name, so the two
// calls are not interchangeable.
void VelkorAnalytics::TutorialCompleteFirstLap(float elapsedTime) {
    SendEvent("Tutorial_Complete_First_Lap", {{"elapsedTime", ValueOf(elapsedTime)}});
}

void VelkorAnalytics::TutorialFinishedFirstLap(float elapsedTime) {
    SendEvent("Tutorial_Finished_First_Lap", {{"elapsedTime", ValueOf(elapsedTime)}});
}

}  // namespace velkor
