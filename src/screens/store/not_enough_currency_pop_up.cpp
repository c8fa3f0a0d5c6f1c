#include "data/economy/currency_data.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/info_pop_up.h"
#include "screens/store/store_utils.h"

namespace velkor {

auto ViewControllerFactory::CreateNotEnoughCurrencyPopUp(std::shared_ptr<const CurrencyData> currencyData,
                                                         int price, std::string actionName) const
    -> Made<IViewController> {
    using namespace StoreUtils::Constants;
    const std::string currency = currencyData ? currencyData->Title() : std::string();
    const int held = currencyData && _gameContext.privateProfile
                         ? _gameContext.privateProfile->userWallet.GetCurrencyAmount(currencyData->id)
                         : 0;
    const std::string missing = Utils::FormatNumberSpace(std::max<int64_t>(int64_t{price} - held, 0));
    std::string message = actionName.empty()
                              ? LocalizedText(NoCurrencyMessageKey, missing, currency)
                              : LocalizedText("store.no_currency_for_message", missing, currency, actionName);
    return CreateInfoPopUp(
        {.title = LocalizedText(NoCurrencyTitleKey, currency), .message = std::move(message)});
}

}  // namespace velkor
