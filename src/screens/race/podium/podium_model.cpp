/*
 * Turns a race's result into what the podium screen shows: the ranking, the cards of the first
 * three, the fastest lap, the prize and the tour's trophies. PodiumModel::From first fills the
 * parts that depend only on its arguments, then derives the standings and the fastest lap from the
 * ranking it has just stored. Texts and sprite names are looked up here for the cards, while the
 * rows of the full ranking look up most of theirs when they are set up.
 */
#include "screens/race/podium/podium_model.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/race/podium/podium_state.h"

namespace velkor {
namespace {

using Driver = PodiumModel::DriverInfoModel;

// Also the limit past which the player's own place is shown apart. RacePodiumStandingView has
// three cards, so a larger number here would not show more of them.
constexpr int PodiumPlaces = 3;

std::string PositionText(int position) {
    return LocalizedText(fmt::format("matchmaking.position_{}_abbreviation", position));
}

std::vector<Driver> RankDrivers(const std::vector<DriverInfo>& drivers, UniqueId localId,
                                const ConfigDatabase& database) {
    std::vector<Driver> ranking;
    for (const DriverInfo& driver : drivers) {
        // One zero lap is enough to count as unfinished: 34.5, 0, 30.9 is no finish. An empty list
        // passes as finished, which is why TimeText tests for that as well.
        const bool finished =
            std::ranges::none_of(driver.lapTimes, [](float lap) { return Approximately(lap, 0.0f); });
        ranking.push_back({driver, database.GetFlag(driver.flagId), finished, driver.publicId == localId});
    }
    // False sorts before true, so placed drivers come first in ascending order and those at 0 or
    // below follow: 0, 2, 1 becomes 1, 2, 0. Equal positions keep the order in which the race
    // listed them.
    std::ranges::stable_sort(ranking, {}, [](const Driver& driver) {
        return std::pair(driver.finalPosition <= 0, driver.finalPosition);
    });
    return ranking;
}

// The driver needs a car, and a profile image that the database knows, since both are dereferenced
// without a test.
PlayerPodiumStandingViewModel StandingOf(const Driver& driver, const ConfigDatabase& database) {
    const CarItem& car = *driver.deck.Car();
    const CarData& data = *car.Data();
    return {.PlayerName = driver.playerName,
            .PlayerPosition = PositionText(driver.finalPosition),
            .CarName = data.Title(),
            .CarPower = PowerText(database.GetCarPartsData().GetPower(car.CurrentAttributes())),
            .CarBrand = data.maker.icon,
            .CarCategory = database.GetCarCategory().GetCategoryIcon(data.config->category),
            .PlayerPicture = database.GetProfileImage(driver.profileImageId)->sprite,
            .TierColor = database.ColorPerTier().GetColorForTier(data.config->tier)};
}

RacePodiumStandingViewModel Standings(const PodiumModel& model, const std::string& localName) {
    const ConfigDatabase& database = *model.ConfigDatabase;
    RacePodiumStandingViewModel standings;
    // An unplaced player, at position 0, gets no entry here, just as one in the first three gets
    // none; position 5 does.
    if (const Driver* local = model.LocalPlayer(); local && local->finalPosition > PodiumPlaces) {
        standings.PlayerOutOfPodium = {localName, PositionText(local->finalPosition),
                                       database.GetProfileImage(local->profileImageId)->sprite};
    }
    for (int position = 1; position <= PodiumPlaces; ++position) {
        const auto driver = std::ranges::find(model.DriverInfo, position, &DriverInfo::finalPosition);
        if (driver != model.DriverInfo.end()) standings.Players.push_back(StandingOf(*driver, database));
    }
    return standings;
}

/// Of equal laps, the better placed racer's.
std::optional<PodiumModel::Lap> Fastest(const std::vector<Driver>& ranking) {
    // Laps are compared one by one, so an unfinished driver's completed laps count too, and only
    // the zeros are passed over. The strict comparison lets the earlier driver in the ranking keep
    // a tie.
    std::optional<PodiumModel::Lap> fastest;
    for (const Driver& driver : ranking) {
        for (const float lap : driver.lapTimes) {
            if (lap > 0.0f && (!fastest || lap < fastest->seconds)) fastest = {driver, lap};
        }
    }
    return fastest;
}

// The last tour has no next one to enter, so its limit becomes the largest int. Braces evaluate
// from left to right, and the tour is moved from only after next has been read from it.
PodiumModel::Tour TourEntry(std::shared_ptr<const TourData> tour) {
    const auto next = tour->NextTour();
    return {next ? next->config->minTrophiesToEnter : std::numeric_limits<int>::max(), !next,
            std::move(tour)};
}

PodiumModel::TourInfoModel TourCounter(const PodiumStateParam& race, const PrivateProfile& profile) {
    // A settled race brings its own tour, because by now the profile may already be in the one
    // that the race led to.
    const auto tour = race.tourBefore ? race.tourBefore : profile.GetActiveCarTour();
    PodiumModel::TourInfoModel info{race.isDemotion, race.isPromotion,
                                    race.trophiesBefore.value_or(profile.GetActiveCarTrophies()),
                                    race.trophies, TourEntry(tour)};
    // With both flags set, demotion wins. NextTour stays empty when neither is set, or when there
    // is no tour in that direction.
    if (auto next = race.isDemotion ? tour->PreviousTour() : race.isPromotion ? tour->NextTour() : nullptr)
        info.NextTour = TourEntry(std::move(next));
    return info;
}

std::shared_ptr<const GachaData> ChestOf(std::optional<UniqueId> id, const ConfigDatabase& database) {
    const auto& chests = database.GetGachaRewards();
    // A missing id and an unknown one both end up as chests.end(), so the one test below answers
    // null for either.
    const auto chest = id ? chests.find(*id) : chests.end();
    return chest == chests.end() ? nullptr : database.Gachas().at(chest->second.type);
}

PodiumModel::RewardModel PrizeOf(const PodiumStateParam& race, const velkor::ConfigDatabase& database) {
    PodiumModel::RewardModel prize{.GachaData = ChestOf(race.gachaId, database)};
    if (!race.prize) return prize;
    std::visit(
        [&]<class Kind>(const Kind& won) {
            // Other kinds of reward leave the amount at 0 and the icon empty. A currency that the
            // database lacks still shows its amount, without an icon.
            if constexpr (std::derived_from<Kind, CurrencyReward>) {
                const auto currency = database.Currencies().Get(won.currencyId);
                prize.PrizeAmount = won.amount;
                prize.PrizeIcon = currency ? currency->icon : std::string();
            }
        },
        *race.prize);
    return prize;
}

}  // namespace

std::string PowerText(int power) {
    return LocalizedText("podium.power", power);
}

std::string PodiumModel::DriverInfoModel::TimeText() const {
    return FinishedRace && !lapTimes.empty() ? Utils::FormatTimeRanking(lapTimes) : Utils::FormatEmptyTime();
}

PodiumModel PodiumModel::From(const PodiumStateParam& race, const PrivateProfile& profile,
                              std::shared_ptr<const velkor::ConfigDatabase> database) {
    PodiumModel model{.ConfigDatabase = database,
                      .DriverInfo = RankDrivers(race.drivers, profile.publicId, *database),
                      .RewardInfo = PrizeOf(race, *database),
                      .TourInfo = TourCounter(race, profile),
                      .TrackData = database->Tracks()[race.trackId],
                      .LapCount = race.numberOfLaps,
                      .IsTutorial = race.isTutorial};
    // Standings and Fastest read the database and the sorted drivers out of the model, so they
    // have to come after it is filled.
    model.RacePodium = Standings(model, profile.Name());
    model.FastestLap = Fastest(model.DriverInfo);
    return model;
}

const PodiumModel::DriverInfoModel* PodiumModel::LocalPlayer() const {
    // The result points into DriverInfo and holds only as long as that vector is left unchanged.
    const auto local = std::ranges::find_if(DriverInfo, &Driver::IsLocalPlayer);
    return local == DriverInfo.end() ? nullptr : &*local;
}

}  // namespace velkor
