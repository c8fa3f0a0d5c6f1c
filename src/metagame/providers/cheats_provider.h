/*
 * Declares the development requests, which go through the handler like those of other providers,
 * and one action that goes round it. For that action the class keeps the client beside the handler
 * that its base holds. Both should belong to the same connection, as they do where Providers
 * builds them.
 */
#pragma once

#include <string>

#include "data/cars/car_part_identifier.h"
#include "data/economy/currency_data.h"
#include "metagame/providers/provider.h"
#include "metagame/replies/small_responses.h"

namespace velkor {

/// Short cuts for development, which a live server refuses.
class CheatsProvider : public AProvider {
public:
    // The inherited constructor would leave the client unset, so this one takes both. The base is
    // built first and takes over the handler; the client is then moved into its own member.
    CheatsProvider(std::shared_ptr<IMetagameRequestHandler> handler, std::shared_ptr<IMetagameClient> client)
        : AProvider(std::move(handler)), _metagameClient(std::move(client)) {}

    Task<RequestError> SimulateMatch(int position, int tour, int power);
    Task<RequestError> GetCurrency(CurrencyType currencyType);
    Task<RequestError> GetItems();
    Task<RequestError> RefillActiveCar();
    Task<Reply<GetMatchRewardsResponse>> GetMatchRewards(UniqueId tourId, int position, int numberOfMatches);
    Task<RequestError> UpgradePart(CarPartIdentifier carPart);
    Task<RequestError> UpgradeAllParts();
    Task<RequestError> GoToTour(UniqueId tourId);
    Task<RequestError> SetDailyDealsRefreshTo2Min();
    // Acts on the client directly: no request is sent, nothing is awaited and no error comes back.
    // It dereferences the client unchecked, so the constructor must be given one.
    void ForceDisconnect() { _metagameClient->ForceDisconnect(); }

private:
    // Shared with whoever made the connection, so it lives at least as long as this provider.
    std::shared_ptr<IMetagameClient> _metagameClient;

    static constexpr const char* SimulateMatchRoute = "metagame.cheatsHandler.simulateMatch";
    static constexpr const char* GetCurrencyRoute = "metagame.cheatsHandler.getCurrency";
    static constexpr const char* GetItemsRoute = "metagame.cheatsHandler.getItems";
    static constexpr const char* RefillActiveCarRoute = "metagame.cheatsHandler.refillActiveCar";
    static constexpr const char* GetMatchRewardsRoute = "metagame.cheatsHandler.getMatchRewards";
    static constexpr const char* UpgradePartRoute = "metagame.cheatsHandler.upgradePart";
    static constexpr const char* UpgradeAllPartsRoute = "metagame.cheatsHandler.upgradeAllParts";
    static constexpr const char* GoToTourRoute = "metagame.cheatsHandler.goToTour";
    static constexpr const char* SetDailyDealsRefreshTo2MinRoute =
        "metagame.cheatsHandler.setDailyDealsRefreshTo2Min";
};

}  // namespace velkor
