/*
 * Turns a car's trophy count into the texts and bar fraction of its tour plate, and lays out and
 * fills that plate. TourProgress leaves the click handler empty, so a caller that wants one adds
 * it to the model. Setup writes through the references that BuildTourInfoView binds, so the view
 * must be built first.
 */
#include "screens/cars/tour_info_view.h"

#include <algorithm>

#include "data/race/tour_data.h"
#include "foundation/text/formatting.h"

namespace velkor {

TourInfoModel TourProgress(const TourData& tour, int trophies) {
    TourInfoModel model{.display = true, .tourIcon = tour.icon, .tourTitle = tour.Title()};
    const auto next = tour.NextTour();
    if (!next) {
        model.trophiesText = Utils::FormatNumber(trophies);
        return model;
    }
    const int entry = next->config->minTrophiesToEnter;
    model.trophiesText = Utils::FormatNumber(trophies) + "/" + Utils::FormatNumber(entry);
    model.displayProgressBar = true;
    // With an entry of 200, 50 trophies give 0.25 and 250 are held at 1. The casts keep the
    // division from truncating, and an entry of 0 gives an empty bar instead of a division by
    // zero.
    model.barProgress =
        entry > 0 ? std::clamp(static_cast<float>(trophies) / static_cast<float>(entry), 0.0f, 1.0f) : 0.0f;
    return model;
}

void TourInfoView::Setup(const TourInfoModel& model) {
    root->SetActive(model.display);
    // A hidden model leaves the previous texts and click handler in place until the next shown
    // one.
    if (!model.display) return;
    tourIcon->SetSprite(model.tourIcon);
    trophyText->SetText(model.trophiesText);
    titleText->SetText(model.tourTitle);
    _onTourInfoClicked = model.onTourClicked;
    progressBarGroup->SetActive(model.displayProgressBar);
    progressBarFill->SetValue(model.barProgress);
}

void BuildTourInfoView(TourInfoView& view) {
    using namespace theme;
    Compose(view, Plate(Gap::Small, Icon({}, 64.0f).Into(view.tourIcon),
                        Column(Gap::Tiny, Body().Wrapping(false).Into(view.titleText),
                               Row(Gap::Small, Icon("icons/trophy", 32.0f),
                                   Digits(TextSize::Body).Into(view.trophyText),
                                   ProgressBar(Colors::SoftCurrency, 12.0f)
                                       .Width(160.0f)
                                       .Into(view.progressBarFill)
                                       .Into(view.progressBarGroup))))
                      .OnClick(view, &TourInfoView::TourInfoClicked)
                      .Into(view.root));
}

}  // namespace velkor
