#include "metagame/client/offline_metagame_client.h"
#include "metagame/providers/providers.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_context.h"

namespace velkor {

GalleryTable MatchmakingGallery() {
    // The search itself, over a backend that takes the search and finds no one.
    GalleryEntry search = StateEntry(GameStateId::Matchmaking);
    search.show = [show = search.show](GameContext& game, UIContext& ui) {
        CannedReplies replies = OfflineMetagameClient::StandardReplies();
        replies["metagame.matchmakingHandler.findMatch"] = R"({"Code":"200"})";
        const auto client = std::make_shared<OfflineMetagameClient>(std::move(replies));
        client->Connect("", 0);
        game.providers = std::make_shared<Providers>(client, game.configDatabase);
        return show(game, ui);
    };
    search.seconds = 2.5;
    return {search};
}

}  // namespace velkor
