#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "race/match/driver_info.h"

namespace velkor {

class ConfigDatabase;
class PrivateProfile;
struct FlagData;
struct GachaData;
struct PodiumStateParam;
struct TourData;
struct TrackData;

/// A car's power, with the word that says what the number is.
std::string PowerText(int power);

struct PlayerOutOfPodiumViewModel {
    std::string playerName;
    std::string playerPosition;
    std::string playerPicture;  ///< sprite name
};

struct PlayerPodiumStandingViewModel {
    std::string playerName;
    std::string playerPosition;
    std::string carName;
    std::string carPower;
    std::string carBrand;  ///< these three are sprite names
    std::string carCategory;
    std::string playerPicture;
    Color tierColor;
};

struct RacePodiumStandingViewModel {
    std::optional<PlayerOutOfPodiumViewModel> playerOutOfPodium;
    std::vector<PlayerPodiumStandingViewModel> players;  ///< the winner first
};

/// All that the podium shows of a race.
struct PodiumModel {
    struct DriverInfoModel : DriverInfo {
        std::shared_ptr<const FlagData> flagData;
        bool finishedRace = false;
        bool isLocalPlayer = false;

        /// Dashes for a racer who has no time.
        std::string TimeText() const;
    };

    struct Lap {
        DriverInfoModel driver;
        float seconds = 0.0f;
    };

    struct RewardModel {
        int softReward = 0;
        std::shared_ptr<const GachaData> gachaData;  ///< null without a chest
    };

    struct Tour {
        int maxTrophies = 0;  ///< what the next tour takes to enter
        bool isLastTour = false;
        std::shared_ptr<const TourData> tourData;
    };

    struct TourInfoModel {
        bool isDemotion = false;
        bool isPromotion = false;
        int currentTrophies = 0;  ///< before this race
        int trophiesReward = 0;
        Tour currentTour;
        std::optional<Tour> nextTour;  ///< the one that this race leads to, up or down
    };

    static PodiumModel From(const PodiumStateParam& race, const PrivateProfile& profile,
                            std::shared_ptr<const ConfigDatabase> database);

    /// Null when the results lack the player.
    const DriverInfoModel* LocalPlayer() const;

    std::shared_ptr<const ConfigDatabase> configDatabase;
    RacePodiumStandingViewModel racePodium;
    std::vector<DriverInfoModel> driverInfo;  ///< by position; those without one come last
    std::optional<Lap> fastestLap;            ///< none when nobody completed a lap
    RewardModel rewardInfo;
    TourInfoModel tourInfo;
    std::shared_ptr<const TrackData> trackData;
    int lapCount = 0;
    bool isTutorial = false;
};

}  // namespace velkor
