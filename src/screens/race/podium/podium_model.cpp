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

constexpr int PodiumPlaces = 3;

std::string PositionText(int position) {
    return LocalizedText(fmt::format("matchmaking.position_{}_abbreviation", position));
}

std::vector<Driver> RankDrivers(const std::vector<DriverInfo>& drivers, UniqueId localId,
                                const ConfigDatabase& database) {
    std::vector<Driver> ranking;
    for (const DriverInfo& driver : drivers) {
        const bool finished =
            std::ranges::none_of(driver.lapTimes, [](float lap) { return Approximately(lap, 0.0f); });
        ranking.push_back({driver, database.GetFlag(driver.flagId), finished, driver.publicId == localId});
    }
    std::ranges::stable_sort(ranking, {}, [](const Driver& driver) {
        return std::pair(driver.finalPosition <= 0, driver.finalPosition);
    });
    return ranking;
}

PlayerPodiumStandingViewModel StandingOf(const Driver& driver, const ConfigDatabase& database) {
    const CarItem& car = *driver.deck.Car();
    const CarData& data = *car.Data();
    return {.playerName = driver.playerName,
            .playerPosition = PositionText(driver.finalPosition),
            .carName = data.Title(),
            .carPower = PowerText(database.GetCarPartsData().GetPower(car.CurrentAttributes())),
            .carBrand = data.maker.icon,
            .carCategory = database.GetCarCategory().GetCategoryIcon(data.config->category),
            .playerPicture = database.GetProfileImage(driver.profileImageId)->sprite,
            .tierColor = database.ColorPerTier().GetColorForTier(data.config->tier)};
}

RacePodiumStandingViewModel Standings(const PodiumModel& model, const std::string& localName) {
    const ConfigDatabase& database = *model.configDatabase;
    RacePodiumStandingViewModel standings;
    if (const Driver* local = model.LocalPlayer(); local && local->finalPosition > PodiumPlaces) {
        standings.playerOutOfPodium = {localName, PositionText(local->finalPosition),
                                       database.GetProfileImage(local->profileImageId)->sprite};
    }
    for (int position = 1; position <= PodiumPlaces; ++position) {
        const auto driver = std::ranges::find(model.driverInfo, position, &DriverInfo::finalPosition);
        if (driver != model.driverInfo.end()) standings.players.push_back(StandingOf(*driver, database));
    }
    return standings;
}

/// Of equal laps, the better placed racer's.
std::optional<PodiumModel::Lap> FastestLap(const std::vector<Driver>& ranking) {
    std::optional<PodiumModel::Lap> fastest;
    for (const Driver& driver : ranking) {
        for (const float lap : driver.lapTimes) {
            if (lap > 0.0f && (!fastest || lap < fastest->seconds)) fastest = {driver, lap};
        }
    }
    return fastest;
}

PodiumModel::Tour TourEntry(std::shared_ptr<const TourData> tour) {
    const auto next = tour->NextTour();
    return {next ? next->config->minTrophiesToEnter : std::numeric_limits<int>::max(), !next,
            std::move(tour)};
}

PodiumModel::TourInfoModel TourInfo(const PodiumStateParam& race, const PrivateProfile& profile) {
    const auto tour = profile.GetActiveCarTour();
    PodiumModel::TourInfoModel info{race.isDemotion, race.isPromotion, profile.GetActiveCarTrophies(),
                                    race.trophies, TourEntry(tour)};
    if (auto next = race.isDemotion ? tour->PreviousTour() : race.isPromotion ? tour->NextTour() : nullptr)
        info.nextTour = TourEntry(std::move(next));
    return info;
}

std::shared_ptr<const GachaData> ChestOf(std::optional<UniqueId> id, const ConfigDatabase& database) {
    const auto& chests = database.GetGachaRewards();
    const auto chest = id ? chests.find(*id) : chests.end();
    return chest == chests.end() ? nullptr : database.Gachas().at(chest->second.type);
}

}  // namespace

std::string PowerText(int power) {
    return LocalizedText("podium.power", power);
}

std::string PodiumModel::DriverInfoModel::TimeText() const {
    return finishedRace && !lapTimes.empty() ? Utils::FormatTimeRanking(lapTimes) : Utils::FormatEmptyTime();
}

PodiumModel PodiumModel::From(const PodiumStateParam& race, const PrivateProfile& profile,
                              std::shared_ptr<const ConfigDatabase> database) {
    PodiumModel model{.configDatabase = database,
                      .driverInfo = RankDrivers(race.drivers, profile.publicId, *database),
                      .rewardInfo = {race.prize, ChestOf(race.gachaId, *database)},
                      .tourInfo = TourInfo(race, profile),
                      .trackData = database->Tracks()[race.trackId],
                      .lapCount = race.numberOfLaps,
                      .isTutorial = race.isTutorial};
    model.racePodium = Standings(model, profile.Name());
    model.fastestLap = FastestLap(model.driverInfo);
    return model;
}

const PodiumModel::DriverInfoModel* PodiumModel::LocalPlayer() const {
    const auto local = std::ranges::find_if(driverInfo, &Driver::isLocalPlayer);
    return local == driverInfo.end() ? nullptr : &*local;
}

}  // namespace velkor
