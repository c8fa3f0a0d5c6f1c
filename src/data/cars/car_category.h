/*
 * Defines the car categories and pairs each with an icon, which is data, and a localization key,
 * which is fixed in code.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/enum_names.h"

namespace velkor {

// A new category also needs its name in the list below, an icon field, a key and a case in both of
// CarCategory's switches.
enum class CarCategories { Drift, Track, Drag };
VELKOR_ENUM_NAMES(CarCategories, Drift, Track, Drag);

/// The icon and the name of each category of car.
struct CarCategory {
    static constexpr std::string_view DriftLocalizationKey = "cars.category_drift";
    static constexpr std::string_view TrackLocalizationKey = "cars.category_track";
    static constexpr std::string_view DragLocalizationKey = "cars.category_drag";

    std::string driftIcon;
    std::string trackIcon;
    std::string dragIcon;

    std::string GetCategoryIcon(CarCategories category) const;
    static std::string GetCategoryLocalization(CarCategories category);

    void Fields(auto& field) {
        field("driftIcon", driftIcon);
        field("trackIcon", trackIcon);
        field("dragIcon", dragIcon);
    }
};

}  // namespace velkor
