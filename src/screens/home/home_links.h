#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/progression/trophy_road_reward_data.h"
#include "foundation/unique_id.h"

namespace velkor {

struct IGameStateParam;
class IViewController;
struct CurrencyData;
class ViewControllerFactory;
struct PlayerOffer;

/// The pop-ups of other families that home opens. Each gives null while its family is not wired in, and
/// home then shows nothing in its place.
namespace HomeLinks {
/// The params the menu's states are entered with from the bars.
std::shared_ptr<IGameStateParam> StoreParams(const char* comingFrom, const char* scrollToSection = nullptr);
std::shared_ptr<IGameStateParam> CustomizationParams(UniqueId selectedCarId);
std::shared_ptr<IGameStateParam> WorkshopParams();

std::shared_ptr<IViewController> CreateOfferPopup(const ViewControllerFactory& factory,
                                                  const PlayerOffer& offer);
std::shared_ptr<IViewController> CreatePiggyBankPopUp(const ViewControllerFactory& factory);
std::shared_ptr<IViewController> CreateTourPromotionPopUp(const ViewControllerFactory& factory,
                                                          UniqueId carId, UniqueId tourId);
/// Tells the player what is missing for a price, and where to get it.
std::shared_ptr<IViewController> CreateNotEnoughCurrencyPopUp(const ViewControllerFactory& factory,
                                                              const CurrencyData& currency, int price);
/// Offers the trophy road's next reward; `result` hears whether the player wants to collect it.
std::shared_ptr<IViewController> CreateTrophyRoadTipPopUp(const ViewControllerFactory& factory,
                                                          const TrophyRoadRewardData::Item& reward,
                                                          std::string title, std::string message,
                                                          std::string yes, std::string no,
                                                          std::function<void(bool)> result);
}  // namespace HomeLinks

}  // namespace velkor
