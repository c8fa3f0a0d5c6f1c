#pragma once

#include <string>
#include <vector>

#include "data/economy/rewards.h"
#include "engine/math/color.h"
#include "screens/cars/service_view.h"
#include "screens/garage/car_thumbnail_view.h"

namespace velkor {

class MapCameraController;
class TourMap;

/// One tour's marker on the map.
struct TourInfoMapModel {
    UniqueId id;
    std::string tourIcon;  ///< sprite
    int cars = 0;          ///< owned cars that race in it now
    std::string trophies;  ///< to enter
    Color trophiesBgColor;
    bool behind = false;  ///< before the screen car's tour
    bool after = false;   ///< beyond it
};

struct TourMapViewModel {
    struct TourModel {
        int minTrophies = 0;
        TourInfoMapModel tourInfoModel;
    };

    CarThumbnailViewModel carThumbnailViewModel;
    ServiceViewModel serviceViewModel;
    std::vector<TourModel> tours;
    TourMap* tourMap = nullptr;
    MapCameraController* camera = nullptr;
};

/// A track of a tour, as the tour's pop-ups list it.
struct TourDetailsTrackModel {
    std::string trackName;
    std::string numberOfLaps;
    std::string trackImage;         ///< sprite: a badge on the picture, none when empty
    std::string trackPreviewImage;  ///< sprite: its picture
    bool hasAsphalt = false;
    bool hasMud = false;
    bool isInverted = false;
};

/// What a finishing position wins in a tour.
struct TourDetailsRewardModel {
    int index = 0;  ///< 0 is the winner
    std::string position;
    std::string positionSuffix;
    std::string earnedTrophies;  ///< "+3", "+0" or "-2"
    bool tintTrophies = false;   ///< a loss
    RewardType rewardType = RewardType::NoPrize;
    std::string rewardName;
    std::string rewardAmount;
    std::string rewardSprite;
};

struct TourMapPopUpModel {
    std::string tourInfoTitle;
    std::string tourIcon;
    bool isCurrentTour = false;
    bool isCarNotEligible = false;
    bool isNoCarEligible = false;
    bool isTourLocked = false;
    bool isTourCompleted = false;
    bool displayLock = false;
    bool displayCar = false;
    std::string numberOfCars;
    std::vector<TourDetailsTrackModel> tracks;
    std::vector<TourDetailsRewardModel> rewards;
};

struct TourDetailsPopUpModel {
    std::string tourInfoTitle;
    std::string tourName;
    std::string tourIcon;
    std::string trophiesText;
    std::string fuelAmountText;
    bool isCurrentTour = false;
    std::vector<TourDetailsTrackModel> tracks;
    std::vector<TourDetailsRewardModel> rewards;
    bool displayNextTourButton = false;
    bool displayPreviousTourButton = false;
};

}  // namespace velkor
