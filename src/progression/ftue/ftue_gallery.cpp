#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "progression/tour_promotion/tour_promotion_pop_up.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/top_bar_controller.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// What a picture keeps alive: the blocker and the hand that points with it.
struct Gadgets {
    std::shared_ptr<IViewController> blocker;
    std::shared_ptr<ITutorialHandController> hand;
};

template <class TController>
TController& OnHome(UIContext& ui) {
    IGameState& home = ui.navigator->PushState(GameStateId::Home, nullptr, true);
    return *dynamic_cast<AGameState&>(home).FindController<TController>();
}

std::shared_ptr<void> Present(std::shared_ptr<ITutorialBlockerController> blocker,
                              std::shared_ptr<ITutorialHandController> hand = nullptr) {
    auto gadgets = std::make_shared<Gadgets>(std::dynamic_pointer_cast<IViewController>(blocker), hand);
    gadgets->blocker->Present(false);
    return gadgets;
}

std::shared_ptr<IViewController> TourPromotion(const ViewControllerFactory& factory) {
    const auto& tours = factory.Game().configDatabase->Tours();
    return factory.CreateTourPromotionPopUpController(factory.Game().privateProfile->activeCarId,
                                                      tours[1]->id);
}

}  // namespace

GalleryTable FTUEGallery() {
    return {
        {"TutorialMessage",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             return Present(game.factory->CreateTutorialByPassClickBlocker(
                 nullptr, nullptr, nullptr, {LocalizedText("ftue.set_name.home.msg.1")}, ""));
         }},
        // A hint on one button, with the hand on it and the press let through.
        {"TutorialHint",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             UIRect& cars = OnHome<BottomBarController>(ui).CarsButton().GetRect();
             auto hand = game.factory->CreateTutorialHand();
             hand->PointAt(cars);
             return Present(game.factory->CreateTutorialByPassClickBlocker(
                                &cars, nullptr, nullptr, {LocalizedText("ftue.stage_up.home.msg.1")},
                                LocalizedText("ftue.stage_up.home.continue.1")),
                            hand);
         }},
        // An explanation of one area, which any press closes.
        {"TutorialHighlight",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             UIRect& road = OnHome<TopBarViewController>(ui).TrophyRoadRect();
             return Present(game.factory->CreateTutorialClickAnywhereBlocker(
                 road, nullptr, nullptr, {LocalizedText("ftue.trophy_road.home.msg.1")}, ""));
         }},
        PopUpEntry("TourPromotionPopUp", TourPromotion),
        {"TourPromotionExplained",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             ui.popUpManager->ShowPopUp(TourPromotion(*game.factory));
             return Present(game.factory->CreateTutorialByPassClickBlocker(
                 nullptr, nullptr, nullptr, {LocalizedText("ftue.tour_promotion_popup.msg.1")}, ""));
         }},
    };
}

}  // namespace velkor
