/*
 * Turns what home knows, such as a car id, an offer or a reward, into the state params and pop-ups
 * of other screens, so that home needs none of their constructors. The param makers fill a fresh
 * object on each call, and the pop-up makers go through the controller factory, which also leads
 * to the profile and the database.
 */
#include "screens/home/home_links.h"

#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "progression/tour_promotion/tour_promotion_pop_up.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "progression/trophy_road/trophy_road_tip_pop_up.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/offer_pop_up.h"
#include "screens/store/piggy_bank_pop_up.h"

namespace velkor {

// A null section becomes an empty optional; it must not reach std::string, which cannot be built
// from a null pointer. So StoreParams("home") names no section to scroll to, while
// StoreParams("home", "gems") carries "gems".
std::shared_ptr<IGameStateParam> HomeLinks::StoreParams(const char* comingFrom, const char* scrollToSection) {
    return std::make_shared<StoreStateParams>(
        comingFrom, scrollToSection ? std::optional<std::string>(scrollToSection) : std::nullopt);
}

// Entry from here starts on the paint tab, whichever car is given.
std::shared_ptr<IGameStateParam> HomeLinks::CustomizationParams(UniqueId selectedCarId) {
    auto param = std::make_shared<CustomizationStateParam>();
    param->tabToOpen = CustomizationType::Paint;
    param->selectedCarId = selectedCarId;
    return param;
}

std::shared_ptr<IGameStateParam> HomeLinks::WorkshopParams() {
    return std::make_shared<DecksStateParam>();
}

std::shared_ptr<IViewController> HomeLinks::CreateOfferPopup(const ViewControllerFactory& factory,
                                                             const PlayerOffer& offer) {
    return factory.CreateOfferPopupController(offer);
}

// Gives null when the profile has no piggy bank, so callers have to check the result before they
// show it.
std::shared_ptr<IViewController> HomeLinks::CreatePiggyBankPopUp(const ViewControllerFactory& factory) {
    if (!factory.Game().privateProfile->piggyBank.HasPiggybank()) return nullptr;
    return factory.CreatePiggyBankPopUp();
}

std::shared_ptr<IViewController> HomeLinks::CreateTourPromotionPopUp(const ViewControllerFactory& factory,
                                                                     UniqueId carId, UniqueId tourId) {
    return factory.CreateTourPromotionPopUpController(carId, tourId);
}

std::shared_ptr<IViewController> HomeLinks::CreateNotEnoughCurrencyPopUp(const ViewControllerFactory& factory,
                                                                         const CurrencyData& currency,
                                                                         int price) {
    // Looks the currency up again by its id, so the pop-up gets the database's entry and not the
    // caller's reference.
    return factory.CreateNotEnoughCurrencyPopUp(factory.Game().configDatabase->Currencies().Get(currency.id),
                                                price, "");
}

std::shared_ptr<IViewController> HomeLinks::CreateTrophyRoadTipPopUp(const ViewControllerFactory& factory,
                                                                     const TrophyRoadRewardData::Item& reward,
                                                                     std::string title, std::string message,
                                                                     std::string yes, std::string no,
                                                                     std::function<void(bool)> result) {
    // Collects the display models of the reward's contents: VisitAll fills list.Rewards, which is
    // then moved into the item, so the list is spent afterwards.
    TrophyRoadController::RewardModelList list(factory.Game());
    list.VisitAll(reward.data->config->rewards);
    // The reward must have its data and config set, as both are read here. The designated fields
    // have to stay in the order in which RewardItem declares them.
    TrophyRoadModel::RewardItem item{.Trophies = reward.data->config->trophies,
                                     .Unlock = true,
                                     .RewardId = reward.GetUniqueId(),
                                     .Rewards = std::move(list.Rewards),
                                     .ShowLineImage = false};
    return factory.CreateTrophyRoadTipPopUp(std::move(item), std::move(title), std::move(message),
                                            std::move(yes), std::move(no), std::move(result));
}

}  // namespace velkor
