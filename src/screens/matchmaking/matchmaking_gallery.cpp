#include "screens/gallery/screen_gallery.h"

namespace velkor {

GalleryTable MatchmakingGallery() {
    // The search itself: the gallery's backend answers no search, so the screen keeps searching.
    return {{StateEntry(GameStateId::Matchmaking).name, StateEntry(GameStateId::Matchmaking).show, 2.5}};
}

}  // namespace velkor
