/*
 * Lists the tutorial views as template rows, each naming the function that builds a view and, for
 * two of them, one that fills it with content from the built-in configuration or the localized
 * texts.
 */
#include "data/config_database.h"
#include "data/race/tour_data.h"
#include "data/race/track_data.h"
#include "foundation/text/localizer.h"
#include "progression/ftue/tutorial_blocker.h"
#include "progression/ftue/tutorial_hand.h"
#include "progression/ftue/tutorial_invisible_blocker.h"
#include "progression/tour_promotion/tour_promotion_pop_up.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

/// The second tour, which a car reaches first, for the starter car.
void ShowTourPromotion(TourPromotionPopUpView& view) {
    const auto database = ConfigDatabase::BuiltIn();
    // Tour and car are picked by position, so the built-in configuration must hold at least two
    // tours and one car.
    const TourData& tour = *database->Tours()[1];
    const CarData& car = *database->Cars()[0];
    TourPromotionPopUpModel model{
        .TourIcon = tour.icon,
        .TourTitle = tour.Title(),
        .CarIcon = car.icon,
        .CarTitle = car.Title(),
        .CarCategory = database->GetCarCategory().GetCategoryIcon(car.config->category),
        .LeftBgColor = tour.leftBgColor,
        .MidBgColor = tour.midBgColor,
        .RightBgColor = tour.rightBgColor,
        .GlowBgColor = tour.glowBgColor};
    // The tour names its tracks by id only; each is looked up for its thumbnail, and the
    // thumbnails keep the tour's order.
    for (const TrackTour& entry : tour.config->tracks) {
        const TrackData& track = *database->Tracks().Get(entry.trackId);
        model.TourTracks.push_back(TrackThumbViewModel::Of(track));
    }
    view.Setup(model);
}

}  // namespace

TemplateTable FTUETemplates() {
    return {
        TemplateRow(BuildTutorialBlockerView,
                    [](TutorialBlockerView& view) {
                        // The blocker has no message of its own, since each step passes one in, so
                        // it borrows the tour promotion's.
                        view.Setup({false, nullptr, {LocalizedText("ftue.tour_promotion_popup.msg.1")}, {}});
                    }),
        TemplateRow(BuildTutorialInvisibleBlockerView),
        TemplateRow(BuildTutorialHandView),
        TemplateRow(BuildTourPromotionPopUpView, ShowTourPromotion),
    };
}

}  // namespace velkor
