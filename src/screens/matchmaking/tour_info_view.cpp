/*
 * Copies a ready-made model into the widgets of a tour card, with the texts and the progress
 * already worked out by the caller.
 */
#include "screens/matchmaking/tour_info_view.h"

#include "ui/theme/theme.h"

namespace velkor {

// Hiding the card does not skip the rest: the fields are filled whatever `display` and
// `displayProgressBar` say, so a hidden part holds current values.
void TourInfoView::Setup(const TourInfoModel& model) {
    Owner().SetActive(model.display);
    tourIcon->SetSprite(model.tourIcon);
    tourTitle->SetText(model.tourTitle);
    trophies->SetText(model.trophiesText);
    progressBar->Owner().SetActive(model.displayProgressBar);
    progressBar->SetNormalizedValue(model.barProgress);
}

void BuildTourInfoView(TourInfoView& view) {
    using namespace theme;
    Compose(
        view,
        Card(Gap::Small,
             Row(Gap::Small, Icon({}, 72).Into(view.tourIcon),
                 Column(Gap::Tiny, Heading().Into(view.tourTitle),
                        Row(Gap::Tiny, Icon("icons/trophy", 32), Digits(TextSize::Body).Into(view.trophies))))
                 .AlignX(Align::Start),
             ProgressBar(Colors::SoftCurrency, 16).Into(view.progressBar))
            .Padding(Gap::Medium));
}

}  // namespace velkor
