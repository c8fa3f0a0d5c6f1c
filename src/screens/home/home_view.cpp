/*
 * Hands each part of the home model to its child view and builds the layout that holds those views
 * over the garage scene. BuildHomeView has to run before Setup, because Setup goes through the
 * references that the build fills. Clicks on the notices, the refuel click and the offer's expiry
 * are wired to methods of HomeView, which raise the view's own events.
 */
#include "screens/home/home_view.h"

#include "screens/home/bottom_bar_view.h"

namespace velkor {

void HomeView::Setup(const HomeModel& model) {
    _carMakerView->Setup(model.CarMakerViewModel);
    _offerNotificationView->Setup(model.OfferNotificationViewModel);
    _piggyBankNotificationView->Setup(model.PiggyBankModel);
    _serviceView->Setup(model.ServiceViewModel);
    _tourInfoView->Setup(model.TourInfoModel);
}

void BuildHomeView(HomeView& view) {
    using namespace theme;
    // The entering offset of each group points to the side it is anchored on: right for the
    // notices, left for the tour, down for the car.
    const Node notices = Column(Gap::Small,
                                Widget(BuildOfferNotificationView)
                                    .Into(view._offerNotificationView)
                                    .OnClick(view, &HomeView::OfferNotificationClicked)
                                    .Named("OfferNotification"),
                                Widget(BuildPiggyBankNotificationView)
                                    .Into(view._piggyBankNotificationView)
                                    .OnClick(view, &HomeView::PiggyBankNotificationClicked)
                                    .Named("PiggyBankNotification"))
                             .AlignX(Align::End)
                             .At(Anchor::TopRight, {0.0f, -TopBarRoom - Gap::Small})
                             .Entering({Gap::Margin, 0.0f});
    const Node tour = Widget(BuildTourInfoView)
                          .Into(view._tourInfoView)
                          .At(Anchor::TopLeft, {0.0f, -TopBarRoom - Gap::Small})
                          .Entering({-Gap::Margin, 0.0f});
    const Node car = Column(Gap::Small, Widget(BuildServiceView).Into(view._serviceView),
                            Widget(BuildCarMakerView).Into(view._carMakerView))
                         .AlignX(Align::Start)
                         .At(Anchor::BottomLeft, {0.0f, BottomBarRoom})
                         .Entering({0.0f, -Gap::Margin});
    // The last area has a size but no content; it marks the rectangle that GetTrophySourceRect
    // hands out.
    OverScene(
        view, notices, tour, car,
        Area().Size(320.0f, 240.0f).At(Anchor::Center, {0.0f, -Gap::Margin}).Into(view._trophySourceRect));
    // The fuel panel stands over the garage car's nose; as glass it let the car show through it, and most of
    // all through a full tank's faint, disabled refuel button.
    UIRect::Of(*view._serviceView->root).GetGraphic()->SetColor(Colors::Panel);
    // Connected only after OverScene has filled the child references. The lambdas hold the view by
    // reference, so it has to outlive these connections.
    view._offerNotificationView->OnExpired.Connect([&view] { view.OfferExpired(); });
    view._serviceView->OnRefuelClicked.Connect([&view] { view.RefuelClicked(); });
}

}  // namespace velkor
