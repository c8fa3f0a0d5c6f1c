/*
 * Lists the home family's pop-ups and loose views as named gallery entries, each with a function
 * that brings it up on demand. Pop-up entries receive the controller factory and return the
 * controller they create, while the two free-standing entries receive the game and UI contexts,
 * put home underneath and show their view themselves. Where an entry needs a special situation,
 * such as an empty tank or a reply with the player's own profile, that is arranged before the
 * pop-up is made.
 */
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_context.h"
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
namespace {

/// A server that tells the sample player's own profile as it stands.
void ServeOwnProfile(GameContext& game) {
    const ProfileRecord& own = game.privateProfile->Record();
    CannedReplies replies = OfflineMetagameClient::StandardReplies();
    // Replaces this one reply and leaves the other standard ones. The record is turned to text
    // here, so later changes to the profile do not show in the reply.
    replies["metagame.playerHandler.publicProfile"] = ToJsonText(PublicProfileResponse::Of(own));
    const auto client = std::make_shared<OfflineMetagameClient>(std::move(replies));
    client->Connect("", 0);
    // The game takes new providers around this client, which is already connected by then.
    game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
}

}  // namespace

GalleryTable HomeGallery() {
    using Factory = const ViewControllerFactory&;
    return {
        StateEntry(GameStateId::Leaderboards),
        // The pop-up comes up for a car whose tank has run dry.
        Staged(PopUpEntry("NoFuelPopUp",
                          [](Factory factory) {
                              return factory.CreateNoFuelController(
                                  factory.Game().privateProfile->activeCarId, [](bool) {});
                          }),
               EmptyTank),
        PopUpEntry("ProfilePopUp",
                   [](Factory factory) {
                       // The reply has to be in place before the pop-up is created, so that
                       // whatever it asks for meets the player's own data.
                       ServeOwnProfile(factory.Game());
                       return factory.CreateProfilePopUp(factory.Game().privateProfile->publicId);
                   }),
        PopUpEntry("ProfilePopUpOther",
                   [](Factory factory) { return factory.CreateProfilePopUp(UniqueId::Generate()); }),
        PopUpEntry("FlagSelectionPopUp", [](Factory factory) { return factory.CreateFlagSelectionPopUp(); }),
        PopUpEntry("ProfileImageSelectionPopUp",
                   [](Factory factory) { return factory.CreateProfileImageSelectionPopUp(); }),
        {"TimeRanking",
         [](GameContext&, UIContext& ui) -> std::shared_ptr<void> {
             // Home goes in first, so that the view has a screen beneath it.
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             auto& view = ui.loader->LoadView<TimeRankingView>();
             // The mocker is added to the view's own object before Present, so it is already there
             // when the view appears.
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
