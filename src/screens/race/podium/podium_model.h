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
    std::string PlayerName;
    std::string PlayerPosition;
    std::string PlayerPicture;  ///< sprite name
};

struct PlayerPodiumStandingViewModel {
    std::string PlayerName;
    std::string PlayerPosition;
    std::string CarName;
    std::string CarPower;
    std::string CarBrand;  ///< these three are sprite names
    std::string CarCategory;
    std::string PlayerPicture;
    Color TierColor;
};

struct RacePodiumStandingViewModel {
    std::optional<PlayerOutOfPodiumViewModel> PlayerOutOfPodium;
    std::vector<PlayerPodiumStandingViewModel> Players;  ///< the winner first
};

/// All that the podium shows of a race. Its fields go by the names of what they hold, and so the types of
/// those that share a name with one are written in full.
struct PodiumModel {
    struct DriverInfoModel : velkor::DriverInfo {
        std::shared_ptr<const velkor::FlagData> FlagData;
        bool FinishedRace = false;
        bool IsLocalPlayer = false;

        /// Dashes for a racer who has no time.
        std::string TimeText() const;
    };

    struct Lap {
        DriverInfoModel driver;
        float seconds = 0.0f;
    };

    struct RewardModel {
        int PrizeAmount = 0;
        std::string PrizeIcon;                               ///< the prize's currency's
        std::shared_ptr<const velkor::GachaData> GachaData;  ///< null without a chest
    };

    struct Tour {
        int MaxTrophies = 0;  ///< what the next tour takes to enter
        bool IsLastTour = false;
        std::shared_ptr<const velkor::TourData> TourData;
    };

    struct TourInfoModel {
        bool IsDemotion = false;
        bool IsPromotion = false;
        int CurrentTrophies = 0;  ///< before this race
        int TrophiesReward = 0;
        Tour CurrentTour;
        std::optional<Tour> NextTour;  ///< the one that this race leads to, up or down
    };

    static PodiumModel From(const PodiumStateParam& race, const PrivateProfile& profile,
                            std::shared_ptr<const velkor::ConfigDatabase> database);

    /// Null when the results lack the player.
    const DriverInfoModel* LocalPlayer() const;

    std::shared_ptr<const velkor::ConfigDatabase> ConfigDatabase;
    RacePodiumStandingViewModel RacePodium;
    std::vector<DriverInfoModel> DriverInfo;  ///< by position; those without one come last
    std::optional<Lap> FastestLap;            ///< none when nobody completed a lap
    RewardModel RewardInfo;
    TourInfoModel TourInfo;
    std::shared_ptr<const velkor::TrackData> TrackData;
    int LapCount = 0;
    bool IsTutorial = false;
};

}  // namespace velkor
