#pragma once

#include <memory>
#include <string>

#include "data/cars/customization_type.h"
#include "data/store/order.h"
#include "engine/core/task.h"
#include "foundation/unique_id.h"

namespace velkor {

struct CurrencyData;
class GameContext;
class IBuyable;
struct UIContext;

/// How a garage purchase ended.
enum class GaragePurchaseResult {
    Refused,          ///< a popup said why; nothing changed
    Bought,           ///< paid in the game's currencies; the server has been told
    BoughtByBilling,  ///< paid through billing, whose own receipt tells the server
};

/// One sale of the module upgrade or car screens, as the screen describes it.
struct GaragePurchase {
    std::shared_ptr<const IBuyable> buyable;
    std::string actionName;  ///< for the not-enough-currency popup: "upgrade module", "upgrade your car"
    /// The currency and price that the not-enough-currency popup names; none shows the purchase-failed one.
    std::shared_ptr<const CurrencyData> shortCurrency;
    int shortPrice = 0;
    /// Shown instead when the wallet holds the named price and something else of the price is short, such
    /// as a module's kits; none shows the purchase-failed popup.
    std::function<void()> showOtherShortfall;
};

/// The one sequence by which the garage sells: the store's check, a popup when it refuses, and the
/// purchase. The store's buyer pays and grants it by the economy's rule, which tells the server too.
namespace GaragePurchaseFlow {

/// Plays the click of a refusal itself; a success leaves the screen's own steps to the caller.
Task<GaragePurchaseResult> Buy(GameContext& gameContext, UIContext& uiContext, GaragePurchase purchase);

/// The customization variant: a confirmation with the price first, no click sounds, upper-cased texts.
/// `buyable` names the look and car, and `type` the look's, as they were when the player pressed, whatever
/// the screen shows by the time the purchase is confirmed.
Task<bool> BuyCustomization(GameContext& gameContext, UIContext& uiContext,
                            std::shared_ptr<const IBuyable> buyable, CustomizationType type);

void ShowPurchaseFailed(GameContext& gameContext, UIContext& uiContext, bool upperCase = false);

/// Names what the price lacks of the currency.
void ShowNotEnoughCurrency(GameContext& gameContext, UIContext& uiContext,
                           const std::shared_ptr<const CurrencyData>& currency, int price,
                           const std::string& actionName);

}  // namespace GaragePurchaseFlow

}  // namespace velkor
