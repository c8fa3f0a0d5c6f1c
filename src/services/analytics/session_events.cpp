/*
 * Reports the launch, the steps of signing in and a snapshot of the player. The connection methods
 * all send one event name and differ in the step's name, number and success, which
 * GetMetagameConnectionParams puts together. PlayerStatus flattens a whole profile into texts,
 * with "|" between the fields of an entry and ";" between entries. IsHighArpuDevice sends nothing
 * and just tests a device name against a fixed list.
 */
#include "data/config_database.h"
#include "engine/core/text.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/sending.h"

namespace velkor {
namespace {

using namespace analytics;

constexpr const char* ConnectionEvent = "Connection_Steps";

// The number gives the step's place in the funnel, and the version is the same for every step. If
// the steps were renumbered under an unchanged version, old and new numbers could not be told
// apart.
EventParameters GetMetagameConnectionParams(const char* name, int number, bool success) {
    return {{"StepName", name},
            {"StepNumber", ValueOf(number)},
            {"Success", ValueOf(success)},
            {"ConnectionFunnelVersion", "1"}};
}

/// "races|wins|average position"
std::string RecordOf(const ProfileRecord::CarStat* stats) {
    int64_t races = 0;
    int64_t positions = 0;
    // Index 0 holds the first places, hence the weight of place + 1. Counts of 2, 1 and 1 make 4
    // races and 2 + 2 + 3 = 7 positions, which gives "4|2|1.75". Null stats skip the loop.
    for (size_t place = 0; stats && place < stats->racePosCount.size(); ++place) {
        races += stats->racePosCount[place];
        positions += stats->racePosCount[place] * static_cast<int64_t>(place + 1);
    }
    // Covers null stats, an empty list and all-zero counts. It guards both the division and the
    // read of the first element below.
    if (races <= 0) return "0|0|0";
    return fmt::format("{}|{}|{}", races, stats->racePosCount[0],
                       ValueOf(static_cast<float>(positions) / static_cast<float>(races)));
}

// Lists each upgrade kit that the player holds as "id|amount". Other currencies and kits with
// nothing left are skipped, so a player without kits gets an empty text.
std::string UpgradeKitsOf(const PrivateProfile& profile, const ConfigDatabase& database) {
    std::vector<std::string> kits;
    for (const auto& currency : database.Currencies()) {
        const int amount = profile.userWallet.GetCurrencyAmount(currency->id);
        if (currency->type == CurrencyType::UpgradeKit && amount > 0)
            kits.push_back(fmt::format("{}|{}", currency->id, amount));
    }
    return Text::Join(kits, ";");
}

}  // namespace

void VelkorAnalytics::InitialLoading() {
    SendEvent("Initial_Loading");
}

void VelkorAnalytics::StartRemoteConfig() {
    SendEvent("Start_RemoteConfig");
}

void VelkorAnalytics::LoadLocalizations() {
    SendEvent("Load_Localizations");
}

void VelkorAnalytics::StateChanged(GameStateId state) {
    SendEvent("State_Changed", {{"state", ValueOf(state)}});
}

// A start has no outcome of its own, so its success is fixed to true.
void VelkorAnalytics::StartConnection() {
    SendEvent(ConnectionEvent, GetMetagameConnectionParams("Start_Connection", 0, true));
}

// Shares step number 1 with ClientConnect but is sent as a one-time event; the step name tells the
// two apart.
void VelkorAnalytics::ClientFirstConnect(bool success) {
    SendOneTimeEvent(ConnectionEvent, GetMetagameConnectionParams("Client_FirstConnect", 1, success));
}

void VelkorAnalytics::ClientConnect(bool success) {
    SendEvent(ConnectionEvent, GetMetagameConnectionParams("Client_Connect", 1, success));
}

void VelkorAnalytics::Authenticate(bool success) {
    SendEvent(ConnectionEvent, GetMetagameConnectionParams("Authenticate", 2, success));
}

void VelkorAnalytics::GetConfigHashes(bool success) {
    SendEvent(ConnectionEvent, GetMetagameConnectionParams("Get_Config_Hashes", 3, success));
}

void VelkorAnalytics::InjectMetagame() {
    SendEvent(ConnectionEvent, GetMetagameConnectionParams("Inject_Metagame", 4, true));
}

// Success is true here as well: the step marks that the disconnection happened, and the flag says
// nothing about how the session went.
void VelkorAnalytics::Disconnected() {
    SendEvent(ConnectionEvent, GetMetagameConnectionParams("Client_Disconnected", 5, true));
}

void VelkorAnalytics::PlayerStatus(const PrivateProfile& profile, const ConfigDatabase& database) {
    std::vector<std::string> cars;
    // Stays 0 for a player who owns no car.
    int highestTour = 0;
    for (const auto& car : profile.inventory.GetAllCars()) {
        // Skipping cars that are not owned is also what makes cars.size() the right value for
        // UnlockedCars.
        if (!car->Owned()) continue;
        const UniqueId id = car->GetUniqueId();
        // An entry has seven fields, as RecordOf supplies the last three: id, master level, power,
        // trophies, races, wins and average position. Changing the record's format therefore
        // shifts the fields of this one too.
        cars.push_back(fmt::format(
            "{}|{}|{}|{}|{}", id, car->GetCurrentAbsoluteLevel(CarPartIdentifier::master),
            database.GetCarPartsData().GetPower(car->CurrentAttributes()),
            profile.playerTrophies.GetCarCurrentTrophies(id), RecordOf(FindValue(profile.carsStats, id))));
        // Every owned car must have a tour in the profile, since the result is dereferenced
        // unchecked.
        highestTour = std::max(highestTour, profile.GetCarTour(id)->config->tour);
    }

    // A missing date and MinValue are treated alike, and both mean that the player has not paid.
    const DateTime lastOrder = profile.lastOrderCreatedAt.value_or(DateTime::MinValue);
    const bool isPayer = lastOrder != DateTime::MinValue;
    EventParameters parameters{{"HardBalance", ValueOf(profile.HardCurrency())},
                               {"SoftBalance", ValueOf(profile.SoftCurrency())},
                               {"Trophies", ValueOf(profile.TotalPlayerTrophies())},
                               {"MatchesPlayed", ValueOf(profile.RaceCount())},
                               {"UnlockedCars", ValueOf(cars.size())},
                               {"CarsPortfolio", Text::Join(cars, ";")},
                               {"UpgradeKitsPortfolio", UpgradeKitsOf(profile, database)},
                               {"PlayerId", ValueOf(profile.publicId)},
                               {"HighestUnlockedTour", ValueOf(highestTour)},
                               {"IsPayer", isPayer ? "Yes" : "No"}};
    // Left out for players who never paid, as the distance from MinValue would be a meaningless
    // number of days. The cast drops any part of a day.
    if (isPayer)
        parameters["DaysSinceLastPurchase"] =
            ValueOf(static_cast<int>((Service<WallClock>().UtcNow() - lastOrder).TotalDays()));
    SendEvent("PlayerStatus", parameters);
}

bool VelkorAnalytics::IsHighArpuDevice(std::string_view device) {
    constexpr std::array Models{
        "SM-N970F",      "SM-N970U",      "SM-N971N",      "SM-N975F",  "SM-N976B", "SM-N975U", "SM-N976N",
        "SM-N960F",      "SM-N950U",      "SM-N950N",      "SM-N960U",  "SM-N960N", "SM-G973F", "SM-G973U",
        "SM-G973N",      "SM-G977N",      "SM-G975F",      "SM-G975U",  "SM-G975N", "SM-G970F", "SM-G970U",
        "SM-G970N",      "SM-G960F",      "SM-G960U",      "SM-G960U1", "SM-G960N", "SM-G965F", "SM-G965U",
        "SM-G965N",      "LYA-L29",       "BLA-L29",       "BLA-L09",   "LYA-L09",  "MI 9",     "Mi 9T Pro",
        "ONEPLUS A5010", "ONEPLUS A6003", "ONEPLUS A6013", "GM1913",    "GM1903",   "VOG-L29",  "VOG-L09",
        "Pixel 2 XL",    "Pixel 3",       "Pixel 3 XL",    "Pixel 3a"};
    // The model only has to occur somewhere in the device name, so a maker's name in front does no
    // harm, and "Pixel 3" also accepts longer names such as "Pixel 3a".
    return std::ranges::any_of(Models, [&](const char* model) { return Text::Contains(device, model); });
}

}  // namespace velkor
