#include "metagame/providers/cheats_provider.h"

namespace velkor {

Task<RequestError> CheatsProvider::SimulateMatch(int position, int tour, int power) {
    return Handler().Request(
        "metagame.cheatsHandler.simulateMatch",
        Json::Object({{"Position", ToJson(position)}, {"Tour", ToJson(tour)}, {"Power", ToJson(power)}}));
}

Task<RequestError> CheatsProvider::GetCurrency(CurrencyType currencyType) {
    return Handler().Request("metagame.cheatsHandler.getCurrency",
                             Json::Object({{"CurrencyType", ToJson(currencyType)}}));
}

Task<RequestError> CheatsProvider::GetItems() {
    return Handler().Request("metagame.cheatsHandler.getItems", Json::Object());
}

Task<RequestError> CheatsProvider::RefillActiveCar() {
    return Handler().Request("metagame.cheatsHandler.refillActiveCar", Json::Object());
}

Task<Reply<GetMatchRewardsResponse>> CheatsProvider::GetMatchRewards(UniqueId tourId, int position,
                                                                     int numberOfMatches) {
    return Handler().Request<GetMatchRewardsResponse>(
        "metagame.cheatsHandler.getMatchRewards",
        Json::Object({{"Position", ToJson(position)},
                      {"TourId", ToJson(tourId)},
                      {"NumberOfMatches", ToJson(numberOfMatches)}}));
}

Task<RequestError> CheatsProvider::UpgradePart(CarPartIdentifier carPart) {
    return Handler().Request("metagame.cheatsHandler.upgradePart", Json::Object({{"Part", ToJson(carPart)}}));
}

Task<RequestError> CheatsProvider::UpgradeAllParts() {
    return Handler().Request("metagame.cheatsHandler.upgradeAllParts", Json::Object());
}

Task<RequestError> CheatsProvider::GoToTour(UniqueId tourId) {
    return Handler().Request("metagame.cheatsHandler.goToTour", Json::Object({{"TourId", ToJson(tourId)}}));
}

Task<RequestError> CheatsProvider::SetDailyDealsRefreshTo2Min() {
    return Handler().Request("metagame.cheatsHandler.setDailyDealsRefreshTo2Min", Json::Object());
}

}  // namespace velkor
