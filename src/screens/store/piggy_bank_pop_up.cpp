/*
 * Runs the piggy bank pop-up: it shows the bank, claims it for free or through a store purchase,
 * and lets the player close it or give it up. The view raises events that the controller turns
 * into actions, analytics and further pop-ups. _busy is shared by the buy, close and miss-out
 * paths, so that one does not start while another is waiting for its answer. A saved preference,
 * kept by FullPiggyBankPopUp, records that the full bank has been seen, and is cleared once that
 * bank is claimed or given up.
 */
#include "screens/store/piggy_bank_pop_up.h"

#include "data/config_database.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/popups/info_pop_up.h"
#include "screens/rewards/rewards_summary.h"
#include "screens/store/piggy_bank_generic_view.h"
#include "screens/store/piggy_bank_info_pop_up.h"
#include "screens/store/piggy_bank_level_view.h"
#include "screens/store/store_utils.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "store/store.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

void RememberShown(bool shown) {
    Preferences& preferences = Service<Preferences>();
    // The bool is stored as 1 or 0, which ShowFullPiggyPopup compares with 1. Save follows at
    // once, so the mark does not wait for some later write.
    preferences.SetInt(FullPiggyBankPopUp::ShownKey, shown);
    preferences.Save();
}

}  // namespace

bool FullPiggyBankPopUp::ShowFullPiggyPopup(const PiggyBank& bank, const PiggyBankConfig::DataConfig& tier) {
    // A missing key reads as 0, so a player with no saved mark is still shown the full bank.
    return bank.Full(tier) && Service<Preferences>().GetInt(ShownKey, 0) != 1;
}

void FullPiggyBankPopUp::PopupClosed(const PiggyBank& bank, const PiggyBankConfig::DataConfig& tier) {
    // Only a bank at its maximum is marked as seen: closing the pop-up at 300 of 400 points leaves
    // the later showing at 400 possible.
    if (bank.Data() && bank.Data()->fillPoints == tier.maxPoints) RememberShown(true);
}

void FullPiggyBankPopUp::ResetPiggyPopupViewCounter() {
    RememberShown(false);
}

void PiggyBankPopUpView::Setup(const PiggyBankPopUpModel& model) {
    piggyBankGenericView->Setup(model.PiggyBankModel);
    piggyBankLevelView->Setup(model.PiggyBankModel);
    showLastChance = model.PiggyBankModel.ShowLastChance;
    // In the last chance the close button goes, which leaves the player the choice between the
    // block's buy and miss-out buttons.
    gameObjectButtonClose->SetActive(!showLastChance);
}

void BuildPiggyBankPopUpView(PiggyBankPopUpView& view) {
    using namespace theme;
    const Node header =
        Row(Gap::Small, Title("piggy_bank.title"), Spacer(),
            IconButton("glyph/info").Named("PiggyBankInfo").OnClick(view, &PiggyBankPopUpView::ShowInfo));
    const Node piggy =
        Layers(Glow(Colors::SoftCurrency.WithAlpha(0.45f), 220.0f), Icon("icons/piggy_bank", 180))
            .Size(220.0f, 200.0f);
    // The block knows nothing of this pop-up. Its two callbacks forward to the view, whose events
    // the controller subscribes to.
    const Node generic = Widget(BuildPiggyBankGenericView)
                             .Configure<PiggyBankGenericView>([&view](PiggyBankGenericView& block) {
                                 block.onBuy = [&view] { view.Buy(); };
                                 block.onMissOut = [&view] { view.MissOut(); };
                             })
                             .Into(view.piggyBankGenericView);
    PopUp(
        view,
        Column(
            Gap::Medium, header,
            Row(Gap::Large, piggy, Widget(BuildPiggyBankLevelView).Into(view.piggyBankLevelView)).Centered(),
            generic)
            .Width(800.0f),
        CloseButton().OnClick(view, &PiggyBankPopUpView::Close).Into(view.gameObjectButtonClose));
}

auto ViewControllerFactory::CreatePiggyBankPopUp() const -> Made<PiggyBankPopUpController> {
    auto popUp = std::make_shared<PiggyBankPopUpController>(_uiContext);
    popUp->Setup(_gameContext);
    return popUp;
}

void PiggyBankPopUpController::Setup(GameContext& game) {
    gameContext = &game;
    // Home asks for the pop-up only for a player who has a piggy bank.
    _view->Setup({PiggyBankViewModelFactory::GetPiggyBankModel(game).value_or(PiggyBankModel{})});
}

// The handlers read gameContext, so Setup has to run before the view raises its first event.
void PiggyBankPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnBuy.Subscribe([this] { OnClick(); });
    _subscriptions += _view->OnClose.Subscribe([this] { OnClose(); });
    _subscriptions += _view->OnMissOut.Subscribe([this] { OnMissOut(); });
    _subscriptions += _view->OnShowInfo.Subscribe([this] { OnShowInfo(); });
}

bool PiggyBankPopUpController::IsFree() const {
    const auto& config = gameContext->configDatabase->GetPiggyBankData().piggyBankConfigs;
    const auto& bank = gameContext->privateProfile->piggyBank.Data();
    // No bank, or a tier outside the config, counts as free. A false result therefore proves that
    // the bank exists and that its tier is a valid index.
    if (!bank || bank->tier < 0 || bank->tier >= std::ssize(config.data)) return true;
    return config.data[bank->tier].sku.empty();
}

int PiggyBankPopUpController::ExpectedPriceTier() const {
    // Once IsFree is false, the lookup below can use the bank and its tier without testing them
    // again. No store, or a product the store does not know, gives 0.
    if (IsFree() || !gameContext->store) return 0;
    const auto& config = gameContext->configDatabase->GetPiggyBankData().piggyBankConfigs;
    const auto& sku = config.data[gameContext->privateProfile->piggyBank.Data()->tier].sku;
    const IIapId* iap = gameContext->store->FindIapId(sku);
    return iap ? iap->ExpectedPriceTier() : 0;
}

void PiggyBankPopUpController::OnClick() {
    if (_busy || !gameContext->privateProfile->piggyBank.HasPiggybank()) return;
    gameContext->menuAudioPlayer->MainClick();
    // Set before either coroutine starts, so a second tap during the wait returns at the top. Each
    // coroutine clears it when its answer is in.
    _busy = true;
    if (IsFree()) {
        ClaimFree();
    } else {
        PurchaseIap();
    }
}

Task<> PiggyBankPopUpController::ClaimFree() {
    // Holds the controller across the wait; without it the pop-up could be gone when the coroutine
    // resumes and touches its members.
    const auto self = Share(this);
    const ActionOutcome claimed = co_await gameContext->Actions().ClaimFreePiggyBank();
    _busy = false;
    if (!claimed.Done()) {
        ShowPurchaseFailed();
        co_return;
    }
    ShowClaimed(claimed.granted);
    // Sent after the level-up, so it carries the new tier and its empty fill.
    SendPurchase(true, 0);
}

Task<> PiggyBankPopUpController::PurchaseIap() {
    const auto self = Share(this);
    GameContext& game = *gameContext;
    const auto& config = game.configDatabase->GetPiggyBankData().piggyBankConfigs;
    // Bank, product and providers are fetched before the first wait, and sku is a string of its
    // own, so that the later steps all speak of the same product.
    const auto buyable = game.privateProfile->piggyBank.GetBuyable(config);
    const std::string sku = buyable->BuyInfo().productSku;
    const auto providers = game.Metagame();
    const auto store = game.store;  // a reconnect may replace the store while billing answers
    // A result that tests true is an error here. The context has to be accepted before billing is
    // asked, so a failure ends the purchase with nothing ordered.
    if (co_await providers->store.SetPurchaseContext(PurchaseContext::Context::PiggyBank, sku)) {
        _busy = false;
        ShowPurchaseFailed();
        co_return;
    }
    const OrderResult order = co_await store->Buy(buyable, StoreCurrency::Iap);
    // Cleared before the error test, so that after a failed order the player can try again or
    // close the pop-up.
    _busy = false;
    if (order.error != OrderError::None) {
        ShowPurchaseFailed(order.error);
        co_return;
    }
    const int tier = ExpectedPriceTier();
    game.analytics->PurchaseIap(tier, sku);
    SendPurchase(false, tier);
    // The order's claim has granted the tier, by the same rule as the backend's.
    ShowClaimed(order.order ? order.order->granted : std::vector<Reward>());
}

void PiggyBankPopUpController::ShowClaimed(std::vector<Reward> rewards) {
    // Clears the mark, so that the next bank can announce itself when it is full.
    FullPiggyBankPopUp::ResetPiggyPopupViewCounter();
    // The rewards stand before the pop-up goes, so that what waits for home's pop-ups to close does not
    // land over them.
    _uiContext.navigator->PushState(GameStateId::RewardsSummary,
                                    RewardsSummaryState::MakeParam(std::move(rewards), nullptr, true));
    ClosePopUp();
}

void PiggyBankPopUpController::ShowPurchaseFailed(OrderError error) {
    StoreUtils::ShowPurchaseFailed(*gameContext, _uiContext, error);
}

void PiggyBankPopUpController::OnClose() {
    // While a claim or purchase is waiting, the pop-up stays, so its result has somewhere to be
    // shown.
    if (_busy) return;
    GameContext& game = *gameContext;
    game.menuAudioPlayer->MainClick();
    ClosePopUp();
    const PiggyBank& bank = game.privateProfile->piggyBank;
    // Without a bank there is no tier to look up and no refusal to report.
    if (!bank.HasPiggybank()) return;
    const auto& tiers = game.configDatabase->GetPiggyBankData().piggyBankConfigs.data;
    FullPiggyBankPopUp::PopupClosed(bank, tiers.at(static_cast<size_t>(bank.Data()->tier)));
    const auto model = PiggyBankViewModelFactory::GetPiggyBankModel(game);
    // Closing counts as a refusal only if the bank could have been collected; leaving one that is
    // still filling sends nothing.
    if (model && model->Collectable) SendRefuse();
}

void PiggyBankPopUpController::OnMissOut() {
    PopUpManager& popUps = *_uiContext.popUpManager;
    if (_busy) return;
    // A second tap does not stack another confirmation over the open one. The reference is weak,
    // so it does not keep a closed confirmation alive.
    if (const auto open = _missOutConfirmation.lock(); open && popUps.IsShowing(*open)) return;
    GameContext& game = *gameContext;
    // The callback shares ownership of this controller, since the answer comes later. It tests
    // _busy again because a purchase may have begun between the question and the answer.
    auto confirmation = game.factory->CreateConfirmationPopUp(
        LocalizedText("piggy_bank.miss_out"), LocalizedText("piggy_bank.miss_out_msg"),
        LocalizedText("give_up.yes"), LocalizedText("give_up.no"), [self = Share(this)](bool yes) {
            if (yes && !self->_busy) self->MissOutConfirmed();
        });
    _missOutConfirmation = confirmation;
    popUps.ShowPopUp(std::move(confirmation));
}

Task<> PiggyBankPopUpController::MissOutConfirmed() {
    const auto self = Share(this);
    _busy = true;  // the bank is given up once; the pop-up is gone for good
    GameContext& game = *gameContext;
    game.menuAudioPlayer->MainClick();
    ClosePopUp();
    // Sent before the bank is given up, because it reads the tier and the fill from the profile as
    // they stand.
    SendRefuse();
    // The mark is cleared only if the action succeeded; after a failure the same bank is still
    // there and stays marked as seen.
    if ((co_await game.Actions().MissOutPiggyBank()).Done()) FullPiggyBankPopUp::ResetPiggyPopupViewCounter();
}

void PiggyBankPopUpController::OnShowInfo() {
    GameContext& game = *gameContext;
    game.menuAudioPlayer->MainClick();
    // A profile picture missing from the config gives an empty sprite name, and the info pop-up
    // still opens.
    const auto image = game.configDatabase->GetProfileImage(game.privateProfile->ProfileImageId());
    _uiContext.popUpManager->ShowPopUp(
        game.factory->CreatePiggyBankInfoPopUp({.ProfileSprite = image ? image->sprite : std::string()}));
}

void PiggyBankPopUpController::SendRefuse() const {
    const auto& bank = gameContext->privateProfile->piggyBank.Data();
    if (!bank) return;
    const auto model = PiggyBankViewModelFactory::GetPiggyBankModel(*gameContext);
    // The fill as a share of the total, cast to float before dividing so that 300 of 400 gives
    // 0.75. Without a model or with a total of zero it is 0.
    const float ratio =
        model && model->XpTotal > 0 ? static_cast<float>(bank->fillPoints) / model->XpTotal : 0.0f;
    gameContext->analytics->PiggyBankRefuse(gameContext->privateProfile->publicId.ToString(), bank->tier,
                                            ratio, gameContext->privateProfile->piggyBank.ShowLastChance(),
                                            IsFree(), ExpectedPriceTier());
}

// Unlike SendRefuse, this takes isFree and the price tier from the caller: after a claim the
// profile may already hold the next tier, and IsFree would judge that one.
void PiggyBankPopUpController::SendPurchase(bool isFree, int expectedTier) const {
    const auto& bank = gameContext->privateProfile->piggyBank.Data();
    if (!bank) return;
    const auto model = PiggyBankViewModelFactory::GetPiggyBankModel(*gameContext);
    const float ratio =
        model && model->XpTotal > 0 ? static_cast<float>(bank->fillPoints) / model->XpTotal : 0.0f;
    gameContext->analytics->PiggyBankPurchase(gameContext->privateProfile->publicId.ToString(), bank->tier,
                                              ratio, gameContext->privateProfile->piggyBank.ShowLastChance(),
                                              isFree, expectedTier);
}

}  // namespace velkor
