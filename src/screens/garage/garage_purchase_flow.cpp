/*
 * Sells upgrades and customizations: it picks a currency, asks the store whether the sale is
 * possible, explains a refusal in a pop-up, awaits the payment and returns how it ended. The two
 * sales are coroutines that share the pop-up helpers at the end. Customization also asks the
 * player to confirm the price and reports to analytics, while the general sale plays a click on a
 * refusal and tells billing apart from the game's own currencies. In both, the order can fail even
 * though the check before it passed, so its error is handled again.
 */
#include "screens/garage/garage_purchase_flow.h"

#include "data/config_database.h"
#include "engine/core/letter_case.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/game_context.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/popups/info_pop_up.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "store/store.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr const char* PurchaseFailTitleKey = "store.purchase_fail_title";
constexpr const char* PurchaseFailMessageKey = "store.purchase_fail_message";
constexpr const char* ConfirmTitleKey = "store.confirm_title";
constexpr const char* ConfirmMessageKey = "customization.confirm_purchase_message";

// ShowPurchaseFailed passes both its title and its message through here with one flag, so their
// case matches.
std::string Shown(std::string text, bool upperCase) {
    return upperCase ? LetterCase::Upper(text) : text;
}

}  // namespace

Task<GaragePurchaseResult> GaragePurchaseFlow::Buy(GameContext& gameContext, UIContext& uiContext,
                                                   GaragePurchase purchase) {
    // Chosen once and given to both CanBuy and Buy, so the currency that was checked is the one
    // that pays.
    const StoreCurrency currency = Store::GetBestCurrencyForBuyable(*purchase.buyable);
    const OrderError error = gameContext.store->CanBuy(*purchase.buyable, currency);
    if (error != OrderError::None) {
        gameContext.menuAudioPlayer->MainClick();
        // Coins are named as short only when they are: a price of coins and kits may lack only the kits.
        const bool named = purchase.shortCurrency && gameContext.privateProfile->userWallet.GetCurrencyAmount(
                                                         purchase.shortCurrency->id) < purchase.shortPrice;
        // With a named price of 500 and 300 in the wallet, the currency pop-up opens. With 600 the
        // lack lies elsewhere in the price, and showOtherShortfall runs if it is set. Other
        // errors, and a shortfall that nothing describes, get the general failure.
        if (error == OrderError::NotEnoughCurrency && named) {
            ShowNotEnoughCurrency(gameContext, uiContext, purchase.shortCurrency, purchase.shortPrice,
                                  purchase.actionName);
        } else if (error == OrderError::NotEnoughCurrency && purchase.showOtherShortfall) {
            purchase.showOtherShortfall();
        } else {
            ShowPurchaseFailed(gameContext, uiContext);
        }
        co_return GaragePurchaseResult::Refused;
    }
    const auto keptStore = gameContext.store;  // a reconnect may replace the store while it takes payment
    // The purchase was taken by value, so it lives in the coroutine through the wait. The game and
    // UI contexts are references, and the caller must keep them alive until the task ends.
    const OrderResult result = co_await keptStore->Buy(purchase.buyable, currency);
    if (result.error != OrderError::None) {
        gameContext.menuAudioPlayer->MainClick();
        // An order without an answer goes to the store's own pop-up together with its error; other
        // failures get the garage's general text.
        if (result.error == OrderError::Unanswered) {
            StoreUtils::ShowPurchaseFailed(gameContext, uiContext, result.error);
        } else {
            ShowPurchaseFailed(gameContext, uiContext);
        }
        co_return GaragePurchaseResult::Refused;
    }
    // Both of these are successes, told apart by the currency chosen before the payment.
    if (currency == StoreCurrency::Iap) co_return GaragePurchaseResult::BoughtByBilling;
    co_return GaragePurchaseResult::Bought;
}

Task<bool> GaragePurchaseFlow::BuyCustomization(GameContext& gameContext, UIContext& uiContext,
                                                std::shared_ptr<const IBuyable> buyable,
                                                CustomizationType type) {
    // Built before the first wait and used for the click, the failure and the success, so the
    // reports of one press describe the same item.
    const PurchaseAnalyticsCommonArgs record{.purchaseItemId = buyable->GetUniqueId(),
                                             .kind = std::string(EnumName(type)),
                                             .location = "CustomizationScreen",
                                             .buyable = buyable,
                                             .store = gameContext.store,
                                             .database = gameContext.configDatabase};
    gameContext.analytics->ClickToPurchase(record);
    const StoreCurrency currency = Store::GetBestCurrencyForBuyable(*buyable);
    const OrderError error = gameContext.store->CanBuy(*buyable, currency);
    // The pop-ups name one currency, the first of the cost: a first entry of 200 is shown as 200
    // with that currency's icon. An empty cost gives a null currency and a price of 0.
    const auto cost = buyable->BuyInfo().GetDiscountableCost();
    const bool priced = !cost.empty();
    const auto currencyAsset =
        priced ? gameContext.configDatabase->Currencies().Get(cost.begin()->first) : nullptr;
    const int price = priced ? cost.begin()->second.Value() : 0;

    if (error == OrderError::NotEnoughCurrency) {
        if (priced) {
            ShowNotEnoughCurrency(gameContext, uiContext, currencyAsset, price, "customization");
            gameContext.analytics->PurchaseFail(std::string(EnumName(error)), record);
        }
        co_return false;
    }
    if (error != OrderError::None) {
        ShowPurchaseFailed(gameContext, uiContext, true);
        gameContext.analytics->PurchaseFail(std::string(EnumName(error)), record);
        co_return false;
    }
    // Without a cost there is no price to confirm, so the sale ends before the pop-up.
    if (!priced) co_return false;

    // The pop-up answers by callback, and this source turns the answer into a task. The callback
    // carries its own copy, and the coroutine waits below until a result is set.
    const TaskSource<bool> answer;
    uiContext.popUpManager->ShowPopUp(gameContext.factory->CreateHCConfirmationPopUp(
        LetterCase::Upper(LocalizedText(ConfirmTitleKey)),
        LetterCase::Upper(LocalizedText(ConfirmMessageKey)), Utils::FormatNumber(price),
        // A button without a word reads as broken, so the way out says what it does.
        LocalizedText("general.cancel"), currencyAsset ? currencyAsset->icon : std::string(),
        [answer](bool confirmed) { answer.SetResult(confirmed); }));
    // A cancelled purchase has reported its click, but neither a failure nor a success.
    if (!co_await answer.GetTask()) co_return false;

    // A resync under the popup has replaced the store and the profile that it pays from and fills.
    const auto keptStore = gameContext.store;  // and a reconnect may replace it while it takes payment
    const OrderResult result = co_await keptStore->Buy(buyable, currency);
    // CanBuy was asked before the confirmation, and the wallet or the store may have changed while
    // the player decided.
    if (result.error != OrderError::None) {
        ShowPurchaseFailed(gameContext, uiContext, true);
        gameContext.analytics->PurchaseFail(std::string(EnumName(result.error)), record);
        co_return false;
    }
    // Worn once bought: the caller equips it.
    gameContext.analytics->PurchaseSuccessful(record);
    co_return true;
}

void GaragePurchaseFlow::ShowPurchaseFailed(GameContext& gameContext, UIContext& uiContext, bool upperCase) {
    uiContext.popUpManager->ShowPopUp(gameContext.factory->CreateInfoPopUp(
        {.title = Shown(LocalizedText(PurchaseFailTitleKey), upperCase),
         .message = Shown(LocalizedText(PurchaseFailMessageKey), upperCase)}));
}

// Takes the whole price, not the missing part: Buy passes shortPrice and BuyCustomization the
// price of the look.
void GaragePurchaseFlow::ShowNotEnoughCurrency(GameContext& gameContext, UIContext& uiContext,
                                               const std::shared_ptr<const CurrencyData>& currency, int price,
                                               const std::string& actionName) {
    uiContext.popUpManager->ShowPopUp(
        gameContext.factory->CreateNotEnoughCurrencyPopUp(currency, price, actionName));
}

}  // namespace velkor
