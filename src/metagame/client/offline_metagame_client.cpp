/*
 * Builds a fixed table of reply texts by route and answers requests from it, with no server behind
 * them. A route in the table gives its text and no error; any other gives the NoReply error.
 */
#include "metagame/client/offline_metagame_client.h"

#include "data/config_database.h"
#include "engine/io/content.h"

namespace velkor {

// Each call builds the whole table, reading all its mock files, even if the caller then asks for
// one route.
CannedReplies OfflineMetagameClient::StandardReplies() {
    const std::string ok = R"({"Code" : "200"})";
    return {
        {"metagame.playerHandler.authenticate", Content::Read("mocks/PrivateProfileMock.json")},
        {"metagame.packHandler.buypack", ok},
        {"metagame.itemHandler.buyCarUpgrade", ok},
        {"metagame.shopHandler.reportBillingPurchase", ok},
        {"metagame.playerHandler.equipItemOnDeck", ok},
        {"metagame.metagameHandler.metagameHashes",
         R"({ "Hashes" : )" + ConfigDatabase::ConfigHashesJson() + "}"},
        {"metagame.chestHandler.openChest", Content::Read("mocks/OpenChestMock.json")},
        {"metagame.shopHandler.getDailyDeals", Content::Read("mocks/GetDailyDealsMock.json")},
        {"metagame.offerHandler.getOffers", Content::Read("mocks/GetOffersMock.json")},
        {"metagame.rankingHandler.getLeaderboard", Content::Read("mocks/GetLeaderboardMock.json")},
        {"metagame.playerHandler.publicProfile", Content::Read("mocks/PublicProfileMock.json")},
    };
}

Task<RawReply> OfflineMetagameClient::Request(std::string route, Json) {
    // The route must match in full, and the body is ignored, so two requests of one route get the
    // same text.
    const auto found = _routesResponse.find(route);
    co_return found != _routesResponse.end() ? RawReply{std::nullopt, found->second}
                                             : RawReply{ErrorResponse::NoReply()};
}

}  // namespace velkor
