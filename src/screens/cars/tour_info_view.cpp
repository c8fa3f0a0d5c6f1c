#include "screens/cars/tour_info_view.h"

namespace velkor {

void TourInfoView::Setup(const TourInfoModel& model) {
    root->SetActive(model.display);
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
