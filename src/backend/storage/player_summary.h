#pragma once

#include <string>
#include <vector>

#include "foundation/unique_id.h"

namespace velkor {

/// One line of an operator's list, or of a leaderboard.
struct PlayerSummary {
    UniqueId publicId;
    std::string name;
    int trophies = 0;
    int soft = 0;
    int hard = 0;
    int races = 0;
    UniqueId flag;
    UniqueId profileImage;

    /// What the store keeps of each car, for the boards of cars.
    struct Car {
        UniqueId id;
        int trophies = 0;
        int power = 0;
        int level = 0;  ///< of its master part

        bool operator==(const Car&) const = default;
    };
    std::vector<Car> cars;
};

}  // namespace velkor
