#include "screens/home/home_links.h"

#include "screens/game/view_controller_factory.h"

namespace velkor {

void HomeLinks::ShowHomePopups(GameContext&) {}

std::shared_ptr<IGameStateParam> HomeLinks::StoreParams(const char*, const char*) {
    return nullptr;
}

std::shared_ptr<IGameStateParam> HomeLinks::CustomizationParams(UniqueId) {
    return nullptr;
}

std::shared_ptr<IGameStateParam> HomeLinks::WorkshopParams() {
    return nullptr;
}

std::shared_ptr<IViewController> HomeLinks::CreateOfferPopup(const ViewControllerFactory&, const PlayerOffer&) {
    return nullptr;
}

std::shared_ptr<IViewController> HomeLinks::CreatePiggyBankPopUp(const ViewControllerFactory&) {
    return nullptr;
}

std::shared_ptr<IViewController> HomeLinks::CreateTourPromotionPopUp(const ViewControllerFactory&, UniqueId,
                                                                     UniqueId) {
    return nullptr;
}

std::shared_ptr<IViewController> HomeLinks::CreateNotEnoughCurrencyPopUp(const ViewControllerFactory&,
                                                                         const CurrencyData&, int) {
    return nullptr;
}

std::shared_ptr<IViewController> HomeLinks::CreateTrophyRoadTipPopUp(const ViewControllerFactory&,
                                                                     const TrophyRoadRewardData::Item&, std::string,
                                                                     std::string, std::string, std::string,
                                                                     std::function<void(bool)>) {
    return nullptr;
}

}  // namespace velkor
