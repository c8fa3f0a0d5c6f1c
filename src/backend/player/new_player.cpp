/*
 * Makes a first record in memory, storing nothing: identity and looks first, then the starter
 * grant, then the first daily deals. The one `now` passed in dates both the record and its deals.
 */
#include "backend/player/new_player.h"

#include <fmt/format.h>

#include "data/config_database.h"
#include "engine/core/random.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/economy/store_schedule.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

PlayerRecord NewPlayerRecord(const ConfigDatabase& catalogue, UniqueId publicId, DateTime now,
                             Random& random) {
    const BackendConfig& config = catalogue.GetBackendConfig();
    const BackendConfig::Starter& starter = config.starter;
    // Checked before anything is built, so a configuration that names an unknown car throws and
    // leaves no half-made record.
    if (!catalogue.Cars().Contains(starter.car))
        throw std::logic_error("The starter car is not in the catalogue");

    PlayerRecord record;
    record.createdAt = now;
    // A reference, so everything set through it lands in the record returned.
    auto& profile = record.profile;
    profile.publicId = publicId;
    const auto& names = config.playerNames;
    const std::string name =
        names.empty() ? "Player" : names[random.Range(0, static_cast<int>(names.size()))];
    profile.name = fmt::format("{}{}", name, random.Range(1000, 10000));
    profile.flagId = catalogue.GetFlag(starter.flag)->id;
    profile.profileImageId = starter.profileImage;

    ProgressRules::GrantStarter({profile, catalogue});
    // Starts from empty deals; `value()` throws if the schedule returns none, so no record leaves
    // here without them.
    profile.dailyDeals = StoreSchedule::RenewedDailyDeals({}, catalogue, now, random).value();
    return record;
}

}  // namespace velkor
