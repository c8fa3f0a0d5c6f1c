/*
 * Registers the map screen and its two pop-ups as templates, and fills the pop-ups with sample
 * models so that they can be shown without a running game. Titles, icons, tracks, rewards and fees
 * come from the built-in catalogue, while the flags and the car count are fixed here.
 */
#include "data/config_database.h"
#include "progression/tour_map/tour_details_pop_up.h"
#include "progression/tour_map/tour_map_views.h"
#include "progression/tour_map/tour_models.h"
#include "screens/game/game_context.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

/// The catalogue alone, which is all that the tours' rows read.
const GameContext& Catalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for later calls.
    static const GameContext game = [] {
        GameContext context;
        context.configDatabase = ConfigDatabase::BuiltIn();
        return context;
    }();
    return game;
}

void ShowTourPopUp(TourMapPopUpView& view) {
    // Index 1 is the second tour, so the catalogue must hold at least two.
    const TourData& tour = *Catalogue().configDatabase->Tours()[1];
    view.Setup({.tourInfoTitle = tour.Title(),
                .tourIcon = tour.icon,
                .isCarNotEligible = true,
                .displayCar = true,
                .numberOfCars = "2",
                .tracks = TourTrackModels(Catalogue(), tour),
                .rewards = TourRewardModels(Catalogue(), tour, 3)});
}

void ShowTourDetails(TourDetailsPopUpView& view) {
    const TourData& tour = *Catalogue().configDatabase->Tours()[2];
    view.Setup({.tourInfoTitle = tour.Title(),
                .tourName = tour.Title(),
                .tourIcon = tour.icon,
                .trophiesText = std::to_string(tour.config->minTrophiesToEnter),
                .fuelAmountText = std::to_string(tour.config->serviceFee),
                .isCurrentTour = true,
                .tracks = TourTrackModels(Catalogue(), tour),
                .rewards = TourRewardModels(Catalogue(), tour)});
}

}  // namespace

// The map has no filler, so its template shows just what its builder lays out.
TemplateTable TourMapTemplates() {
    return {TemplateRow(BuildTourMapView), TemplateRow(BuildTourMapPopUpView, ShowTourPopUp),
            TemplateRow(BuildTourDetailsPopUpView, ShowTourDetails)};
}

}  // namespace velkor
