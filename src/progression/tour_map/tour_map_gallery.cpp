/*
 * Lists two gallery entries for the map: the whole map state, held for three seconds, and the
 * details pop-up, made by the view controller factory for the active car and the tour it races in.
 */
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "progression/tour_map/tour_details_pop_up.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"

namespace velkor {

GalleryTable TourMapGallery() {
    // Long enough for the car's tour to open its pop-up by itself.
    GalleryEntry map = StateEntry(GameStateId::TourMap);
    map.seconds = 3.0;
    return {map, PopUpEntry("TourDetailsPopUp",
                            [](const ViewControllerFactory& factory) -> std::shared_ptr<IViewController> {
                                const GameContext& game = factory.Game();
                                // Needs a loaded profile whose active car has a tour, since both
                                // are dereferenced here.
                                const PrivateProfile& profile = *game.privateProfile;
                                return factory.CreateTourDetailsPopUpController(
                                    profile.GetActiveCarTour()->id, profile.activeCarId);
                            })};
}

}  // namespace velkor
