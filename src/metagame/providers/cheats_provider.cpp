/*
 * Turns development short cuts into requests on the shared queue. Most answer with just an error
 * or none, so a caller learns that the server accepted the cheat but not what it changed; the
 * match rewards alone come back as data. No method here touches the game's own copy of the player.
 */
#include "metagame/providers/cheats_provider.h"

namespace velkor {

// Three plain ints in a row, so swapped arguments still compile; the keys below show which is
// which. The tour is a number here, whereas GoToTour and GetMatchRewards name it by id.
Task<RequestError> CheatsProvider::SimulateMatch(int position, int tour, int power) {
    return Handler().Request(
        SimulateMatchRoute,
        Json::Object({{"Position", ToJson(position)}, {"Tour", ToJson(tour)}, {"Power", ToJson(power)}}));
}

Task<RequestError> CheatsProvider::GetCurrency(CurrencyType currencyType) {
    return Handler().Request(GetCurrencyRoute, Json::Object({{"CurrencyType", ToJson(currencyType)}}));
}

Task<RequestError> CheatsProvider::GetItems() {
    return Handler().Request(GetItemsRoute, Json::Object());
}

Task<RequestError> CheatsProvider::RefillActiveCar() {
    return Handler().Request(RefillActiveCarRoute, Json::Object());
}

// The body lists the position before the tour, unlike the parameters; the keys carry the meaning,
// not the order.
Task<Reply<GetMatchRewardsResponse>> CheatsProvider::GetMatchRewards(UniqueId tourId, int position,
                                                                     int numberOfMatches) {
    return Handler().Request<GetMatchRewardsResponse>(
        GetMatchRewardsRoute, Json::Object({{"Position", ToJson(position)},
                                            {"TourId", ToJson(tourId)},
                                            {"NumberOfMatches", ToJson(numberOfMatches)}}));
}

Task<RequestError> CheatsProvider::UpgradePart(CarPartIdentifier carPart) {
    return Handler().Request(UpgradePartRoute, Json::Object({{"Part", ToJson(carPart)}}));
}

Task<RequestError> CheatsProvider::UpgradeAllParts() {
    return Handler().Request(UpgradeAllPartsRoute, Json::Object());
}

Task<RequestError> CheatsProvider::GoToTour(UniqueId tourId) {
    return Handler().Request(GoToTourRoute, Json::Object({{"TourId", ToJson(tourId)}}));
}

Task<RequestError> CheatsProvider::SetDailyDealsRefreshTo2Min() {
    return Handler().Request(SetDailyDealsRefreshTo2MinRoute, Json::Object());
}

}  // namespace velkor
