/*
 * Lists the popups that the gallery can show, each as a name with a function that makes its
 * controller through the factory. Simple popups get fixed texts or empty models, while others take
 * their content from the sample player's profile and the config database. The last entry is a game
 * state with a parameter, not a popup, and is staged with a function that sets the wallet it
 * depends on. Entries whose sample data is lacking throw where they check for it.
 */
#include <stdexcept>

#include "data/cars/car_data.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "screens/cars/new_car_unlocked_prompt.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/change_name_pop_up.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/popups/force_update_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/pending_chest_popup.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/popups/rate_me_pop_up.h"
#include "screens/popups/wait_pop_up.h"
#include "screens/rewards/rewards_summary.h"
#include "screens/store/store_controller.h"
#include "screens/store/store_utils.h"

namespace velkor {
namespace {

/// The prompt comes when a reward has brought a car's blueprints to what unlocks it: the sample holds them
/// for the first car of the catalogue that it does not own.
void BlueprintsToUnlockTheNextCar(PlayerLedger player) {
    // Walks the catalogue in its own order, so which car is prepared depends on that order and on
    // what the player owns.
    for (const auto& car : player.catalogue.Cars()) {
        if (FindOwnedCar(player.record, car->id)) continue;
        // The price to unlock is read from the first level of the master part. A car without that
        // part or without levels has no such price, so the search goes on to the next car.
        const CarPart* master = car->config->FindPart(CarPartIdentifier::master);
        if (!master || master->levels.empty()) continue;
        for (const auto& [currency, cost] : master->levels.front().BuyInfo().currencyCost) {
            // A level can cost several currencies. Only the one that is this car's own blueprint
            // is touched; the others keep their balance.
            const auto of = player.catalogue.GetCarFromBlueprintID(currency);
            // The balance is set, not added to: with a cost of 30, a wallet that held 10 and one
            // that held 50 both end at 30.
            if (of && of->id == car->id) player.record.wallet.currencies[currency] = cost;
        }
        // One car is enough for the prompt, so later cars are left as they are.
        return;
    }
}

}  // namespace

// The factory is passed to each function when an entry is made, so nothing here holds on to a
// controller or to the game context.
GalleryTable PopUpGallery() {
    using Factory = const ViewControllerFactory&;
    return {
        PopUpEntry("InfoPopUp",
                   [](Factory factory) {
                       return factory.CreateInfoPopUp(
                           {LocalizedText("error.join_title"), LocalizedText("error.join_message")});
                   }),
        PopUpEntry("WaitPopUp", [](Factory factory) { return factory.CreateWaitPopUp({}); }),
        PopUpEntry("ConfirmationPopUp",
                   [](Factory factory) {
                       // The callback that takes the answer does nothing: pressing either button
                       // buys nothing in the gallery.
                       return factory.CreateConfirmationPopUp(
                           LocalizedText("purchase.confirm_title"), LocalizedText("purchase.confirm_message"),
                           LocalizedText("general.confirm"), LocalizedText("general.cancel"), [](bool) {});
                   }),
        // As the store asks it of the sample's daily deal for gems.
        PopUpEntry("HCConfirmationPopUp",
                   [](Factory factory) -> std::shared_ptr<IViewController> {
                       const GameContext& game = factory.Game();
                       const ConfigDatabase& database = *game.configDatabase;
                       // Takes the first deal that qualifies. A deal is passed over when it has no
                       // price, when its currency is not in the database, or when that currency is
                       // not of the hard type.
                       for (const auto& deal : game.privateProfile->dailyDeals.deals) {
                           const auto price = PurchaseRules::DailyDealPrice(deal);
                           const auto currency = price ? database.Currencies().Get(price->id) : nullptr;
                           if (!currency || currency->type != CurrencyType::Hard) continue;
                           return factory.CreateHCConfirmationPopUp(
                               LocalizedText(StoreUtils::Constants::ConfirmTitleKey),
                               StoreController::DealConfirmationMessage(database, deal),
                               Utils::FormatNumber(price->amount), LocalizedText("general.cancel"),
                               currency->icon, [](bool) {});
                       }
                       // Reached only when no deal qualified. The throw names the gap in the
                       // sample data, where a null controller would not.
                       throw std::logic_error("The sample player has no daily deal for gems");
                   }),
        PopUpEntry("ChangeNamePopUp", [](Factory factory) { return factory.CreateChangeNamePopUp(false); }),
        PopUpEntry("RateMePopUp", [](Factory factory) { return factory.CreateRateMePopUpController(); }),
        PopUpEntry("PendingChestPopup",
                   [](Factory factory) {
                       // Takes the first pending chest, so the sample profile must hold at least
                       // one.
                       return factory.CreatePendingChetPopup(
                           factory.Game().privateProfile->pendingChests.front());
                   }),
        PopUpEntry("ProcessingPopUp", [](Factory factory) { return factory.CreateProcessingPopUp(); }),
        PopUpEntry("ForceUpdatePopUp",
                   [](Factory factory) { return factory.CreateForceUpdateController({}); }),
        Staged(StateEntry(GameStateId::NewCarUnlockedPromptState,
                          [](GameContext& game) -> StateParam {
                              // The list comes from the rewards summary's own rule for cars that
                              // are ready, so the wallet has to satisfy that rule before this
                              // runs.
                              const auto ready = RewardsSummaryController::GetCarsReadyToUnlock(game);
                              if (ready.empty()) throw std::logic_error("the sample has no car to unlock");
                              // When several cars are ready, the first of them is shown.
                              return std::make_shared<NewCarUnlockedPromptState::Param>(ready.front());
                          }),
               BlueprintsToUnlockTheNextCar),
    };
}

}  // namespace velkor
