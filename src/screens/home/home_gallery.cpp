#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/chest_slots_sample.h"
#include "screens/home/flag_selection_pop_up.h"
#include "screens/home/profile_image_selection_pop_up.h"
#include "screens/home/profile_pop_up.h"
#include "screens/home/refuel_pop_up.h"
#include "screens/home/time_ranking_mocker.h"
#include "ui/framework/navigator.h"
#include "ui/framework/view_loader.h"

namespace velkor {

GalleryTable HomeGallery() {
    using Factory = const ViewControllerFactory&;
    return {
        StateEntry(GameStateId::Leaderboards),
        PopUpEntry("NoFuelPopUp",
                   [](Factory factory) {
                       return factory.CreateNoFuelController(factory.Game().privateProfile->activeCarId,
                                                             [](bool) {});
                   }),
        PopUpEntry("ProfilePopUp",
                   [](Factory factory) {
                       return factory.CreateProfilePopUp(factory.Game().privateProfile->publicId);
                   }),
        PopUpEntry("ProfilePopUpOther",
                   [](Factory factory) { return factory.CreateProfilePopUp(UniqueId::Generate()); }),
        PopUpEntry("FlagSelectionPopUp", [](Factory factory) { return factory.CreateFlagSelectionPopUp(); }),
        PopUpEntry("ProfileImageSelectionPopUp",
                   [](Factory factory) { return factory.CreateProfileImageSelectionPopUp(); }),
        {"TimeRanking",
         [](GameContext&, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             auto& view = ui.loader->LoadView<TimeRankingView>();
             view.Owner().AddComponent<TimeRankingMocker>();
             view.Present(false);
             return nullptr;
         },
         3.0},
        // No screen places them yet; here they stand in every state, over home.
        {"ChestSlots",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             ShowChestSlots(Service<Canvas>().Root(), *game.configDatabase);
             return nullptr;
         }},
    };
}

}  // namespace velkor
