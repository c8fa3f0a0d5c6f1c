/*
 * Builds the table of gallery pictures out of closures. Making an entry shows nothing: the
 * navigator and the popup manager are reached only when its `show` is called, with the game and UI
 * of that moment.
 */
#include "screens/gallery/screen_gallery.h"

#include "engine/core/enum_names.h"
#include "screens/game/view_controller_factory.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

GalleryEntry StateEntry(GameStateId id, std::function<StateParam(GameContext&)> param) {
    return {std::string(EnumName(id)),
            [id, param = std::move(param)](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                // `param` runs at show time, so it can read the game as it then is; an empty one
                // gives the state a null parameter.
                ui.navigator->PushState(id, param ? param(game) : nullptr, true);
                return nullptr;
            }};
}

GalleryEntry PopUpEntry(std::string name,
                        std::function<std::shared_ptr<IViewController>(const ViewControllerFactory&)> make) {
    return {std::move(name),
            [make = std::move(make)](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                // Home is pushed before the popup is made and shown, so that it lies beneath.
                ui.navigator->PushState(GameStateId::Home, nullptr, true);
                ui.popUpManager->ShowPopUp(make(*game.factory));
                return nullptr;
            }};
}

GalleryEntry Staged(GalleryEntry entry, std::function<void(PlayerLedger)> stage) {
    // Replaces any stage the entry already had.
    entry.stage = std::move(stage);
    return entry;
}

GalleryTable AllGalleryEntries() {
    GalleryTable all{StateEntry(GameStateId::Home)};
    // The elements of an initializer list are const, so each table is copied here to let its
    // entries be moved out.
    for (GalleryTable family :
         {StartUpGallery(), PopUpGallery(), RaceGallery(), SettingsGallery(), RewardsGallery(),
          MatchmakingGallery(), TourMapGallery(), GarageGallery(), HomeGallery(), StoreGallery(),
          OfferGallery(), FTUEGallery(), TrophyRoadGallery()}) {
        for (GalleryEntry& entry : family) all.push_back(std::move(entry));
    }
    return all;
}

}  // namespace velkor
