#include "data/config_database.h"
#include "engine/core/task.h"
#include "engine/scene/waits.h"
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
    Task<> waiting;
};

/// Home, and then, once its bars are up, a blocker on the rectangle that `target` picks there.
std::shared_ptr<void> OnHome(
    UIContext& ui, std::function<std::shared_ptr<ITutorialBlockerController>(AGameState& home)> make) {
    auto gadgets = std::make_shared<Gadgets>();
    auto& home = dynamic_cast<AGameState&>(ui.navigator->PushState(GameStateId::Home, nullptr, true));
    gadgets->waiting = [](AGameState& state, std::shared_ptr<Gadgets> held, auto make) -> Task<> {
        co_await Until([&state] { return state.Active(); });
        held->blocker = std::dynamic_pointer_cast<IViewController>(make(state));
        held->blocker->Present(false);
    }(home, gadgets, std::move(make));
    return gadgets;
}

std::shared_ptr<void> Present(std::shared_ptr<ITutorialBlockerController> blocker) {
    auto gadgets = std::make_shared<Gadgets>();
    gadgets->blocker = std::dynamic_pointer_cast<IViewController>(blocker);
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
             auto hand = game.factory->CreateTutorialHand();
             auto gadgets = OnHome(ui, [&game, hand](AGameState& home) {
                 UIRect& cars = home.FindController<BottomBarController>()->CarsButton().GetRect();
                 hand->GoToPosition(cars);
                 return game.factory->CreateTutorialByPassClickBlocker(
                     &cars, nullptr, nullptr, {LocalizedText("ftue.stage_up.home.msg.1")},
                     LocalizedText("ftue.stage_up.home.continue.1"));
             });
             std::static_pointer_cast<Gadgets>(gadgets)->hand = hand;
             return gadgets;
         }},
        // An explanation of one area, which any press closes.
        {"TutorialHighlight",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             return OnHome(ui, [&game](AGameState& home) {
                 return game.factory->CreateTutorialClickAnywhereBlocker(
                     home.FindController<TopBarViewController>()->TrophyRoadRect(), nullptr, nullptr,
                     {LocalizedText("ftue.trophy_road.home.msg.1")}, "");
             });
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
