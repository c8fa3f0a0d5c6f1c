/*
 * Fills the server's route table. AddRoutes hands one table to every group in turn, and each group
 * registers its own names in it, as the shop's does with pairs of a name and a handler. The
 * refused group instead marks names through Refuse, with no handler.
 */
#include "backend/routes/routes.h"

#include "backend/routes/route_table.h"

namespace velkor {

void AddRoutes(RouteTable& routes) {
    AddRefusedRoutes(routes);
    AddAccountRoutes(routes);
    AddBillingRoutes(routes);
    AddCarRoutes(routes);
    AddProgressRoutes(routes);
    AddRankingRoutes(routes);
    AddShopRoutes(routes);
}

// A name listed here gets no function to run, so a new refusal needs only its line in the list.
void AddRefusedRoutes(RouteTable& routes) {
    // Routes that the game does not call, though a client may: they would let it decide its own gains.
    for (const char* route : {
             "metagame.playerHandler.getFreeCoins",
             "metagame.itemHandler.buyCarUpgrade",
             "metagame.chestHandler.startUnlocking",
             "metagame.chestHandler.openEarly",
             "metagame.chestHandler.open",
             "metagame.chestHandler.openPending",
             "metagame.chestHandler.openDaily",
             "metagame.chestHandler.openFree",
             "metagame.cheatsHandler.simulateMatch",
             "metagame.cheatsHandler.getCurrency",
             "metagame.cheatsHandler.getItems",
             "metagame.cheatsHandler.refillActiveCar",
             "metagame.cheatsHandler.getMatchRewards",
             "metagame.cheatsHandler.upgradePart",
             "metagame.cheatsHandler.upgradeAllParts",
             "metagame.cheatsHandler.goToTour",
             "metagame.cheatsHandler.setDailyDealsRefreshTo2Min",
             "",
         }) {
        // The names are string literals, which live as long as the program, so the pointers
        // outlast the loop's list.
        routes.Refuse(route);
    }
}

}  // namespace velkor
