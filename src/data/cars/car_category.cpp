/*
 * Picks a category's icon from the instance's own fields, and its display name from keys that all
 * instances share.
 */
#include "data/cars/car_category.h"

#include "foundation/text/localizer.h"

namespace velkor {

std::string CarCategory::GetCategoryIcon(CarCategories category) const {
    switch (category) {
        case CarCategories::Drift: return driftIcon;
        case CarCategories::Track: return trackIcon;
        case CarCategories::Drag: return dragIcon;
    }
    // Reached only by a value outside the enum, such as one cast from a number; it gets an empty
    // string.
    return {};
}

std::string CarCategory::GetCategoryLocalization(CarCategories category) {
    switch (category) {
        case CarCategories::Drift: return LocalizedText(DriftLocalizationKey);
        case CarCategories::Track: return LocalizedText(TrackLocalizationKey);
        case CarCategories::Drag: return LocalizedText(DragLocalizationKey);
    }
    return {};
}

}  // namespace velkor
