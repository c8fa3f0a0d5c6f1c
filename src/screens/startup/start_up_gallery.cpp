/*
 * Puts the start-up screens into the gallery in fixed situations: the splash, a connection under
 * way, one that failed and one that asks for a retry. The entries present their controllers
 * directly, without a game state or the pop-up stack, and then feed them the reports that a real
 * connection would give.
 */
#include "foundation/text/localizer.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/startup/connecting.h"
#include "screens/startup/splash.h"

namespace velkor {

GalleryTable StartUpGallery() {
    return {
        {"Splash",
         [](GameContext& game, UIContext&) -> std::shared_ptr<void> {
             auto splash = game.factory->CreateSplash();
             splash->Present(false);
             // Returned as an untyped shared pointer, so the caller can keep the controller alive
             // without knowing its class.
             return splash;
         }},
        {"Connecting",
         [](GameContext& game, UIContext&) -> std::shared_ptr<void> {
             auto connecting = game.factory->CreateConnectingController();
             connecting->Present(false);
             connecting->UpdateProgress(0.6f);
             return connecting;
         }},
        {"ConnectingFailed",
         [](GameContext& game, UIContext&) -> std::shared_ptr<void> {
             auto connecting = game.factory->CreateConnectingController();
             connecting->Present(false);
             connecting->UpdateProgress(0.4f);
             connecting->UpdateState(ConnectingModel::State::Fail);
             return connecting;
         }},
        {"ConnectingMismatch",
         [](GameContext& game, UIContext&) -> std::shared_ptr<void> {
             auto connecting = game.factory->CreateConnectingController();
             connecting->Present(false);
             connecting->UpdateProgress(0.3f);
             // Goes straight to the view, because `WaitForRetry` would give a task that ends only
             // with a press.
             connecting->GetView().AskToRetry(LocalizedText("connecting.mismatch"));
             return connecting;
         }},
    };
}

}  // namespace velkor
