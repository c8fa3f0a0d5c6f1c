#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_state_id.h"
#include "ui/framework/game_state.h"

namespace velkor {

class GameContext;
class IViewController;
class ViewControllerFactory;
struct PlayerLedger;
struct UIContext;

/// One picture of the screen gallery: what to bring on screen over the sample player, in a client that
/// has just signed in and shows nothing else.
struct GalleryEntry {
    std::string name;  ///< also its file's, without ".png"
    /// Gives what must stay alive until the picture is taken, if anything.
    std::function<std::shared_ptr<void>(GameContext& game, UIContext& ui)> show;
    double seconds = 1.5;  ///< of the game's time before the picture, for entrances and scenes to settle
    /// What the sample player's record holds for this picture, set before the profile is made from it: a
    /// gallery sets what its scene shows, which no action of a player would reach. None keeps the sample.
    std::function<void(PlayerLedger)> stage;
};

using GalleryTable = std::vector<GalleryEntry>;

/// A state, entered through the navigator as the game enters it, named after its id.
GalleryEntry StateEntry(GameStateId id, std::function<StateParam(GameContext&)> param = nullptr);
/// A popup over home.
GalleryEntry PopUpEntry(std::string name,
                        std::function<std::shared_ptr<IViewController>(const ViewControllerFactory&)> make);
/// `entry` over a sample player whose record `stage` sets first.
GalleryEntry Staged(GalleryEntry entry, std::function<void(PlayerLedger)> stage);

// Each family's pictures, defined beside its screens.
GalleryTable StartUpGallery();
GalleryTable PopUpGallery();
GalleryTable RaceGallery();
GalleryTable SettingsGallery();
GalleryTable RewardsGallery();
GalleryTable MatchmakingGallery();
GalleryTable TourMapGallery();
GalleryTable GarageGallery();
GalleryTable HomeGallery();
GalleryTable StoreGallery();
GalleryTable OfferGallery();
GalleryTable FTUEGallery();
GalleryTable TrophyRoadGallery();

/// The sample player comes after sign-in, so the store is made for them by the entries that need one,
/// with billing's price list as a connection gives it.
void MakeSampleStore(GameContext& game);

/// All of them, in the order of the tables above.
GalleryTable AllGalleryEntries();

}  // namespace velkor
