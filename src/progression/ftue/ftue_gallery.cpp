#include "progression/ftue/tutorial_gadgets.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "ui/framework/navigator.h"

namespace velkor {

GalleryTable FTUEGallery() {
    return {
        {"TutorialMessage",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             auto blocker =
                 std::dynamic_pointer_cast<IViewController>(game.factory->CreateTutorialByPassClickBlocker(
                     nullptr, nullptr, nullptr, {"ftue.tour_promotion_popup.msg.1"}, ""));
             blocker->Present(false);
             return blocker;
         }},
    };
}

}  // namespace velkor
