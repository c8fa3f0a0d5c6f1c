#include "data/config_database.h"
#include "data/match/match_profile.h"
#include "data/race/tour_data.h"
#include "engine/scene/waits.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/matchmaking/matchmaking_view_controller.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

/// A backend that takes the search and finds no one.
void ServeEndlessSearch(GameContext& game) {
    CannedReplies replies = OfflineMetagameClient::StandardReplies();
    replies["metagame.matchmakingHandler.findMatch"] = R"({"Code":"200"})";
    const auto client = std::make_shared<OfflineMetagameClient>(std::move(replies));
    client->Connect("", 0);
    game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
}

/// The player and three rivals of different cars and countries, with about as many trophies as the player's
/// car, which the search matches on.
std::vector<MatchProfile> SampleRacers(const GameContext& game) {
    const ConfigDatabase& database = *game.configDatabase;
    const PrivateProfile& player = *game.privateProfile;
    std::vector<MatchProfile> racers(1);
    racers[0].publicId = player.publicId;
    const char* const names[] = {"Mirabel", "Tariq", "Valentina"};
    for (size_t index = 0; index < std::size(names); ++index) {
        MatchProfile& rival = racers.emplace_back();
        rival.publicId = UniqueId::Generate();
        rival.playerName = names[index];
        rival.trophies = player.GetActiveCarTrophies() - 45 + 40 * static_cast<int>(index);
        rival.flagId = database.Flags()[(index * 7 + 3) % database.Flags().Count()]->id;
        rival.selectedDeck.car.id = database.Cars()[index % database.Cars().Count()]->id;
    }
    return racers;
}

/// The search, then the race found on the last track of the player's tour: the roller comes to rest on it
/// and the countdown runs.
Task<> FindRaceSoon(GameContext& game, UIContext& ui) {
    co_await Seconds(0.6);
    const auto& state = dynamic_cast<const AGameState&>(ui.navigator->PeekState(GameStateId::Matchmaking));
    const auto controller = state.FindController<MatchmakingViewController>();
    if (!controller) co_return;
    const auto tour = game.privateProfile->GetActiveCarTour();
    controller->SetMatchFound(tour->config->tracks.back().trackId, tour->id, SampleRacers(game));
}

}  // namespace

GalleryTable MatchmakingGallery() {
    GalleryEntry search = StateEntry(GameStateId::Matchmaking);
    search.show = [show = search.show](GameContext& game, UIContext& ui) {
        ServeEndlessSearch(game);
        return show(game, ui);
    };
    search.seconds = 2.5;

    GalleryEntry found = search;
    found.name = "MatchmakingFound";
    found.show = [show = search.show](GameContext& game, UIContext& ui) {
        auto kept = show(game, ui);
        FindRaceSoon(game, ui);
        return kept;
    };
    found.seconds = 2.4;  // the countdown at 2
    return {search, found};
}

}  // namespace velkor
