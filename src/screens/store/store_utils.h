#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/store/order.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/unique_id.h"
#include "metagame/providers/store_provider.h"

namespace velkor {

class GameContext;
class IBuyable;
struct PurchaseAnalyticsCommonArgs;
struct UIContext;

/// Why a purchase is made, as the server hears it.
struct PurchaseContext {
    using Context = StoreProvider::PurchaseContext;
};

/// The game's one way of buying a buyable with everything around it: the engine's check and the pop-up
/// that explains a refusal, the confirmation of an in-game price, the purchase context, the order, the
/// server's notice and analytics. It holds no state.
namespace StoreUtils {

namespace Constants {
inline constexpr const char* PurchaseFailTitleKey = "store.purchase_fail_title";
inline constexpr const char* PurchaseFailMessageKey = "store.purchase_fail_message";
inline constexpr const char* PurchaseUnansweredTitleKey = "store.purchase_unanswered_title";
inline constexpr const char* PurchaseUnansweredMessageKey = "store.purchase_unanswered_message";
inline constexpr const char* RewardRefusedTitleKey = "store.reward_refused_title";
inline constexpr const char* RewardRefusedMessageKey = "store.reward_refused_message";
inline constexpr const char* StepRefusedTitleKey = "store.step_refused_title";
inline constexpr const char* StepRefusedMessageKey = "store.step_refused_message";
inline constexpr const char* ChangeRefusedTitleKey = "store.change_refused_title";
inline constexpr const char* ChangeRefusedMessageKey = "store.change_refused_message";
inline constexpr const char* ConfirmTitleKey = "store.confirm_title";
inline constexpr const char* ConfirmMessageKey = "store.confirm_message";  ///< {0}: the pack's title
inline constexpr const char* NoCurrencyTitleKey = "store.no_currency_title";
inline constexpr const char* NoCurrencyMessageKey = "store.no_currency_message";
/// "lower" in a language that writes the common noun that begins a name in lower case inside a sentence.
inline constexpr const char* NamesInSentenceKey = "store.names_in_sentence";
}  // namespace Constants

/// A name as the catalogue gives it for a title or a tile ("Planos del Pika RS"), as it reads inside a
/// sentence of the selected language ("planos del Pika RS"). A name that begins with a word in capitals
/// keeps it.
std::string InSentence(std::string name);

/// `confirmedPopup` is false when the flow ended at or before the confirmation, true once it went past it.
using PurchaseResult = std::function<void(OrderError error, StoreCurrency currency, bool confirmedPopup)>;

/// Starts the purchase, which runs on whether or not the task is kept; `result` hears the outcome exactly
/// once, and may be none. The task ends with what the order granted, as the rule that bought it told:
/// nothing for a purchase that failed or that the player declined.
Task<std::vector<Reward>> Buy(GameContext& gameContext, UIContext& uiContext,
                              std::shared_ptr<const IBuyable> buyable,
                              PurchaseAnalyticsCommonArgs analyticsArgs, PurchaseResult result,
                              PurchaseContext::Context purchaseContext = PurchaseContext::Context::Default);

/// True at once for anything but an in-game price. A confirmation closed without an answer, as when the
/// pop-up stack is cleared under it, is declined.
Task<bool> WaitConfirmation(GameContext& gameContext, UIContext& uiContext, StoreCurrency currency,
                            std::shared_ptr<const IBuyable> buyable);

/// Asks the player to pay `price` of the currency whose icon is `icon` for what `message` names. A
/// confirmation closed without an answer, as when the pop-up stack is cleared under it, is declined.
Task<bool> Confirm(GameContext& gameContext, UIContext& uiContext, std::string message, std::string price,
                   std::string icon);

/// Whether the flow may go on; a refusal has already been reported through `result`.
Task<bool> SetPurchaseContext(GameContext& gameContext, PurchaseResult result,
                              PurchaseContext::Context purchaseContext, StoreCurrency currency,
                              std::string sku);

/// Ends once the engine's order is paid or has failed, and the outcome has been reported, with what the
/// order granted.
Task<std::vector<Reward>> DoStoreBuy(GameContext& gameContext, UIContext& uiContext,
                                     std::shared_ptr<const IBuyable> buyable,
                                     PurchaseAnalyticsCommonArgs analyticsArgs, PurchaseResult result,
                                     StoreCurrency currency);

/// The price as shown: the amount after the discount, the billing price, "FREE", or nothing.
std::string GetFormattedPrice(const GameContext& gameContext, const IBuyable& buyable);
std::string GetFormattedPriceForIAP(const GameContext& gameContext, const std::string& sku);

/// Rich text of what the wallet lacks of the price: the amount in orange and the currency's glyph.
std::string GetCurrencyDiff(const GameContext& gameContext, const IBuyable& buyable);
std::string GetCurrencyDiff(const GameContext& gameContext, const IBuyable& buyable, UniqueId currencyId);

/// Says the purchase failed; one that billing never answered may yet have been charged, and says so.
void ShowPurchaseFailed(GameContext& gameContext, UIContext& uiContext, OrderError error = OrderError::None);

/// Says what failed each time the backend refuses what the player's actions did, in the words of the kind of
/// action, as long as the subscription lives: the game has taken the backend's word, which the screens show
/// once it is back.
[[nodiscard]] Subscription TellRefusedActions(GameContext& gameContext, UIContext& uiContext);

}  // namespace StoreUtils

}  // namespace velkor
