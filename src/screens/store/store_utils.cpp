/*
 * Carries a purchase from the player's tap to its reported outcome, and builds the price and
 * shortfall texts shown around it. `Buy` leads: it checks the order, asks for confirmation, sends
 * the purchase context and hands over to `DoStoreBuy`, and a step that stops the flow ends it with
 * no rewards. The currency is chosen once at the start and passed down, so every step deals with
 * the same one. Each way out reports through `Tell` exactly once, in whichever function stops the
 * flow. The coroutines hold both contexts by reference across their waits, so these must outlive a
 * running purchase.
 */
#include "screens/store/store_utils.h"

#include "data/config_database.h"
#include "engine/core/letter_case.h"
#include "engine/scene/waits.h"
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
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/velkor_analytics.h"
#include "store/store.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using namespace StoreUtils::Constants;

// Callers may pass no callback; calling an empty `std::function` would throw, hence the test.
void Tell(const StoreUtils::PurchaseResult& result, OrderError error, StoreCurrency currency,
          bool confirmed) {
    if (result) result(error, currency, confirmed);
}

/// The first entry of the price that the wallet pays, after any discount.
std::optional<std::pair<UniqueId, int>> FirstCost(const IBuyable& buyable) {
    const auto cost = buyable.BuyInfo().GetDiscountableCost();
    if (cost.empty()) return std::nullopt;
    // Just the first entry counts: a price in two currencies is confirmed and displayed by one of
    // them.
    return std::pair{cost.begin()->first, cost.begin()->second.Value()};
}

/// The bytes of the UTF-8 character that begins `text`.
size_t FirstCharacterSize(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte's high bits give the length: "É" is 0xC3 0x89, and 0xC3 >> 5 is 6, so 2 bytes.
    // A byte that fits none of the first three patterns counts as 4.
    const size_t size = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 4;
    // Text cut off in the middle of a character must not give a size beyond its end.
    return std::min(size, text.size());
}

// Digits, spaces and punctuation have no lower case to change to, so they count as not upper case.
bool IsUpperCase(std::string_view character) {
    return LetterCase::Lower(character) != character;
}

}  // namespace

std::string StoreUtils::InSentence(std::string name) {
    // The translation works as a switch here and is not displayed; any value but "lower" leaves
    // names as they are.
    if (LocalizedText(NamesInSentenceKey) != "lower") return name;
    const size_t first = FirstCharacterSize(name);
    const std::string_view rest = std::string_view(name).substr(first);
    // The second character decides: "Planos" has "l" there and becomes "planos", while "SUV" has
    // "U" and stays. A one-letter first word is followed by a space, so it is lowered.
    if (first == 0 || IsUpperCase(rest.substr(0, FirstCharacterSize(rest)))) return name;
    return LetterCase::Lower(std::string_view(name).substr(0, first)) + std::string(rest);
}

Task<std::vector<Reward>> StoreUtils::Buy(GameContext& gameContext, UIContext& uiContext,
                                          std::shared_ptr<const IBuyable> buyable,
                                          PurchaseAnalyticsCommonArgs analyticsArgs, PurchaseResult result,
                                          PurchaseContext::Context purchaseContext) {
    // Counts the tap itself, so purchases later refused or declined are included.
    gameContext.analytics->ClickToPurchase(analyticsArgs);
    const StoreCurrency currency = Store::GetBestCurrencyForBuyable(*buyable);
    // Checked before the player is asked anything; the order placed later can still fail with an
    // error of its own.
    const OrderError error = gameContext.store->CanBuy(*buyable, currency);
    if (error == OrderError::NotEnoughCurrency) {
        Tell(result, error, currency, false);
        const ConfigDatabase& database = *gameContext.configDatabase;
        const auto soft = database.SoftCurrencyData();
        const auto hard = database.HardCurrencyData();
        // One pop-up at most: the first soft or hard currency in the price gets it, and other
        // currencies are passed over. The pop-up receives the whole discounted amount, not the
        // part that is lacking.
        for (const auto& [currencyId, amount] : buyable->BuyInfo().GetDiscountableCost()) {
            const auto asset = database.Currencies().Get(currencyId);
            if (!asset || (asset != soft && asset != hard)) continue;
            uiContext.popUpManager->ShowPopUp(
                gameContext.factory->CreateNotEnoughCurrencyPopUp(asset, amount.Value(), ""));
            gameContext.analytics->PurchaseFail(std::string(EnumName(error)), analyticsArgs);
            break;
        }
        co_return {};
    }
    if (error != OrderError::None) {
        Tell(result, error, currency, false);
        // No order has been placed yet, so the general wording fits and no error is passed.
        StoreUtils::ShowPurchaseFailed(gameContext, uiContext);
        gameContext.analytics->PurchaseFail(std::string(EnumName(error)), analyticsArgs);
        co_return {};
    }
    if (!co_await StoreUtils::WaitConfirmation(gameContext, uiContext, currency, buyable)) {
        // A declined purchase is no error: `result` gets `None` with false, while a success gives
        // `None` with true. A listener must read both values to tell them apart.
        Tell(result, OrderError::None, currency, false);
        co_return {};
    }
    // Comes before the order and can still stop it. On false the failure has already been
    // reported; telling it here again would call `result` twice.
    if (!co_await StoreUtils::SetPurchaseContext(gameContext, result, purchaseContext, currency,
                                                 buyable->BuyInfo().productSku))
        co_return {};
    co_return co_await StoreUtils::DoStoreBuy(gameContext, uiContext, buyable, std::move(analyticsArgs),
                                              result, currency);
}

Task<bool> StoreUtils::WaitConfirmation(GameContext& gameContext, UIContext& uiContext,
                                        StoreCurrency currency, std::shared_ptr<const IBuyable> buyable) {
    if (currency != StoreCurrency::InGameCurrency) co_return true;
    const ConfigDatabase& database = *gameContext.configDatabase;
    const auto cost = FirstCost(*buyable);
    // An empty price leaves the asset null; the pop-up then shows 0 and no icon.
    const auto asset = cost ? database.Currencies().Get(cost->first) : nullptr;
    // A buyable that is no store pack has no title of its own; the message then names nothing.
    const auto pack = database.Packs().Get(buyable->GetUniqueId());
    co_return co_await Confirm(
        gameContext, uiContext, LocalizedText(ConfirmMessageKey, pack ? pack->Title() : std::string()),
        Utils::FormatNumber(cost ? cost->second : 0), asset ? asset->icon : std::string());
}

Task<bool> StoreUtils::Confirm(GameContext& gameContext, UIContext& uiContext, std::string message,
                               std::string price, std::string icon) {
    // Shared with the pop-up, which may outlive this wait when the game shuts down.
    struct Answer {
        // Kept apart from `confirmed`, so that an answer of no differs from no answer yet.
        bool given = false;
        bool confirmed = false;
        bool closed = false;
    };
    const auto answer = std::make_shared<Answer>();
    const auto popUp = gameContext.factory->CreateHCConfirmationPopUp(
        LocalizedText(ConfirmTitleKey), std::move(message), std::move(price), LocalizedText("general.cancel"),
        icon, [answer](bool yes) {
            answer->given = true;
            answer->confirmed = yes;
        });
    // The pop-up may be taken away without an answer, by `ClearStack` or a change of screen.
    const Subscription dismissed = popUp->Dismissed.Subscribe([answer] { answer->closed = true; });
    // The answer callback and the `Dismissed` subscription are both in place before the pop-up
    // appears, so neither event can be missed. The subscription lives in this coroutine's frame
    // until the wait ends.
    uiContext.popUpManager->ShowPopUp(popUp);
    // The answer arrives after the pop-up has closed, in the same frame: look once the frame is over.
    while (!answer->given && !answer->closed) co_await EndOfFrame();
    // When `closed` is seen first, one more frame lets a late answer come in. If `given` is still
    // false after that, the result is a refusal.
    if (!answer->given) co_await EndOfFrame();
    co_return answer->given && answer->confirmed;
}

Task<bool> StoreUtils::SetPurchaseContext(GameContext& gameContext, PurchaseResult result,
                                          PurchaseContext::Context purchaseContext, StoreCurrency currency,
                                          std::string sku) {
    // The default context needs no request, so an ordinary purchase goes straight to its order.
    if (purchaseContext == PurchaseContext::Context::Default) co_return true;
    const auto providers = gameContext.Metagame();
    const RequestError error = co_await providers->store.SetPurchaseContext(purchaseContext, sku);
    if (error) {
        // Reported with true, since the flow is already past the confirmation.
        Tell(result, OrderError::SetContextFailed, currency, true);
        co_return false;
    }
    co_return true;
}

Task<std::vector<Reward>> StoreUtils::DoStoreBuy(GameContext& gameContext, UIContext& uiContext,
                                                 std::shared_ptr<const IBuyable> buyable,
                                                 PurchaseAnalyticsCommonArgs analyticsArgs,
                                                 PurchaseResult result, StoreCurrency currency) {
    // The store's buyer pays and grants an order by the economy's rule, which tells the backend too.
    const auto store = gameContext.store;  // a reconnect may replace the store while billing answers
    const OrderResult order = co_await store->Buy(buyable, currency);
    if (order.error != OrderError::None) {
        Tell(result, order.error, currency, true);
        // Passes the error on, so that an unanswered order gets its own wording instead of the
        // plain failure text.
        ShowPurchaseFailed(gameContext, uiContext, order.error);
        gameContext.analytics->PurchaseFail(std::string(EnumName(order.error)), analyticsArgs);
        co_return {};
    }
    if (currency == StoreCurrency::Iap) {
        const std::string& sku = buyable->BuyInfo().productSku;
        const IIapId* iap = store->FindIapId(sku);
        // A product the store does not know is logged with price tier 0 rather than dropped.
        gameContext.analytics->PurchaseIap(iap ? iap->ExpectedPriceTier() : 0, sku);
    }
    gameContext.analytics->PurchaseSuccessful(analyticsArgs);
    Tell(result, OrderError::None, currency, true);
    // A successful order without details also ends with an empty list, so emptiness alone does not
    // prove failure; `result` tells the two apart.
    co_return order.order ? order.order->granted : std::vector<Reward>();
}

std::string StoreUtils::GetFormattedPrice(const GameContext& gameContext, const IBuyable& buyable) {
    switch (Store::GetBestCurrencyForBuyable(buyable)) {
        case StoreCurrency::InGameCurrency: {
            const auto cost = FirstCost(buyable);
            return cost ? Utils::FormatNumber(cost->second) : std::string();
        }
        case StoreCurrency::Iap: return GetFormattedPriceForIAP(gameContext, buyable.BuyInfo().productSku);
        case StoreCurrency::Free: return "FREE";
        // With no usable currency there is no price to show, and the text stays empty.
        case StoreCurrency::Unknown: break;
    }
    return {};
}

std::string StoreUtils::GetFormattedPriceForIAP(const GameContext& gameContext, const std::string& sku) {
    const IIapId* iap = gameContext.store ? gameContext.store->FindIapId(sku) : nullptr;
    if (!iap) return LocalizedText("change_name.free");
    std::string price = gameContext.store->GetPrice(*iap);
    // A known product whose price text is empty gets a general label, so that its button is not
    // blank.
    return price.empty() ? LocalizedText("general.get") : price;
}

std::string StoreUtils::GetCurrencyDiff(const GameContext& gameContext, const IBuyable& buyable) {
    if (Store::GetBestCurrencyForBuyable(buyable) != StoreCurrency::InGameCurrency) return {};
    const auto cost = FirstCost(buyable);
    // Measures the shortfall in the same currency that the price label and the confirmation show.
    return cost ? GetCurrencyDiff(gameContext, buyable, cost->first) : std::string();
}

std::string StoreUtils::GetCurrencyDiff(const GameContext& gameContext, const IBuyable& buyable,
                                        UniqueId currencyId) {
    const auto cost = buyable.BuyInfo().GetDiscountableCost();
    const auto price = cost.find(currencyId);
    // Price less balance: 500 against a wallet of 320 gives 180. A currency absent from the price
    // counts as 0. The result is not clamped, so a wallet of 600 would give -100; call this for a
    // price the wallet cannot cover. The 64-bit type keeps the subtraction from overflowing an
    // int.
    const int64_t missing = int64_t{price != cost.end() ? price->second.Value() : 0} -
                            gameContext.privateProfile->userWallet.GetCurrencyAmount(currencyId);
    const auto asset = gameContext.configDatabase->Currencies().Get(currencyId);
    return "<color=#FF9900>" + Utils::FormatNumber(missing) +
           "</color> <sprite name=" + (asset ? asset->fontSpritesKey : std::string()) + ">";
}

Subscription StoreUtils::TellRefusedActions(GameContext& gameContext, UIContext& uiContext) {
    // The handler keeps references to both contexts, so the returned subscription must be dropped
    // before either is destroyed.
    return gameContext.OnActionRefused.Subscribe(
        [&gameContext, &uiContext](const ErrorResponse&, ActionKind kind) {
            const auto [title, message] = [kind]() -> std::pair<const char*, const char*> {
                switch (kind) {
                    // Leaves the switch for the purchase texts below, which also serve any kind
                    // that has no case here.
                    case ActionKind::Purchase: break;
                    case ActionKind::Reward: return {RewardRefusedTitleKey, RewardRefusedMessageKey};
                    case ActionKind::TutorialStep: return {StepRefusedTitleKey, StepRefusedMessageKey};
                    case ActionKind::Change: return {ChangeRefusedTitleKey, ChangeRefusedMessageKey};
                }
                return {PurchaseFailTitleKey, PurchaseFailMessageKey};
            }();
            uiContext.popUpManager->ShowPopUp(gameContext.factory->CreateInfoPopUp(
                {.title = LocalizedText(title), .message = LocalizedText(message)}));
        });
}

void StoreUtils::ShowPurchaseFailed(GameContext& gameContext, UIContext& uiContext, OrderError error) {
    // Just `Unanswered` has separate texts; every other error, including the default `None`, shows
    // the general failure.
    const bool unanswered = error == OrderError::Unanswered;
    uiContext.popUpManager->ShowPopUp(gameContext.factory->CreateInfoPopUp(
        {.title = LocalizedText(unanswered ? PurchaseUnansweredTitleKey : PurchaseFailTitleKey),
         .message = LocalizedText(unanswered ? PurchaseUnansweredMessageKey : PurchaseFailMessageKey)}));
}

}  // namespace velkor
