/*
 * Shows a list of rewards as a row of cards dealt out one by one, then lets the player continue,
 * and may lead on to a prompt for a car that the rewards made unlockable. The state turns its
 * parameter into a controller, the controller counts and creates the cards, and the view sizes,
 * animates and scrolls them. A click travels from the view's event to the controller, which either
 * goes back or hands the prompt step to the continuation. The search for a new car reads the
 * profile's wallet, so the rewards must already be in it.
 */
#include "screens/rewards/rewards_summary.h"

#include <algorithm>
#include <cmath>

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "data/economy/user_wallet.h"
#include "engine/canvas/layout/linear_layout.h"
#include "engine/canvas/ui_motions.h"
#include "engine/scene/waits.h"
#include "foundation/text/string_formatter.h"
#include "metagame/profile/private_profile.h"
#include "screens/cars/new_car_unlocked_prompt.h"
#include "screens/game/view_controller_factory.h"
#include "screens/rewards/reward_cards.h"
#include "screens/rewards/reward_controller.h"
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor {

// The view.

void RewardsSummaryView::Setup(const RewardsSummaryViewModel& model) {
    // Empties the row, so cards have to be added after this call, not before.
    containerRewards->DestroyChildren();
    SetupGrid(model.numberOfRewards);
    EnableTapToContinue(false);
    // A routine left from an earlier Setup would otherwise enable the prompt before the new delay
    // is over.
    _reveal.Stop();
    _reveal = StartRoutine(RevealTapToContinue());
}

void RewardsSummaryView::SetupGrid(int numberOfRewards) {
    containerRewards->Owner().GetComponent<LinearLayout>()->SetSpacing(cardSpacing);
    // Spacing lies only between cards: four cards at the default sizes need 4 * 300 + 3 * 24 =
    // 1272. The max keeps an empty row at 0 instead of -24.
    _neededWidth = cardWidth * static_cast<float>(numberOfRewards) +
                   cardSpacing * static_cast<float>(std::max(numberOfRewards - 1, 0));
    // Marks the row as not yet fitted, so that the next OnLateUpdate lays it out even if the
    // viewport has kept its width.
    _laidOutWidth = -1.0f;
    scroll->SetOffset(0.0f);
}

void RewardsSummaryView::OnLateUpdate() {
    const float width = viewport->Size().x;
    // The layout is redone only when the viewport's width changes or SetupGrid has reset the
    // stored one.
    if (width == _laidOutWidth) return;
    _laidOutWidth = width;
    // A row that fits stands in the middle; an overflowing one starts at the left edge and scrolls, until
    // its last card stands in the middle.
    const bool fits = _neededWidth <= width;
    scroll->SetInteractable(!fits);
    LinearLayout& row = *containerRewards->Owner().GetComponent<LinearLayout>();
    // In a viewport 1000 wide, an overflowing row gets (1000 - 300) / 2 = 350 on the right, which
    // leaves the last card centred at the end of the scroll.
    row.SetPadding({.left = paddingLeft,
                    .right = fits ? paddingLeft : std::trunc((width - cardWidth) * 0.5f),
                    .top = row.Padding().top,
                    .bottom = row.Padding().bottom});
    Sizing sizing = containerRewards->GetSizing(UIAxis::Horizontal);
    // A row that fits is stretched to the viewport, which gives its centre alignment room to work
    // in. The 0 clears a minimum left over from a wider viewport.
    sizing.min = fits ? width : 0.0f;
    containerRewards->SetSizing(UIAxis::Horizontal, sizing);
}

void RewardsSummaryView::RevealCard(RewardView& card, int index, std::optional<int> amount) {
    UIRect& rect = card.Rect();
    rect.SetWidth(cardWidth);
    UIGroup& group = card.CanvasGroup();
    // Scale and alpha are set at once, not by the tween, so that the card stays hidden while it
    // waits its turn. With the defaults, the card at index 3 waits 0.36 s and is fully shown at
    // 0.66 s.
    rect.SetScale(0.6f);
    group.SetAlpha(0.0f);
    Tween reveal = Tween::Sequence(rect)
                       .AppendInterval(cardRevealStagger * static_cast<float>(index))
                       .Append(ScaleTo(rect, 1.0f, cardRevealSeconds).SetEase(Ease::OutBack))
                       .Join(FadeTo(group, 1.0f, cardRevealSeconds));
    if (auto* currency = card.Owner().GetComponentInChildren<CurrencyRewardView>(Inactive::Include);
        currency && amount) {
        // It counts up in the form in which the card writes its amount.
        reveal = reveal.Join(CountTo(*currency->labelAmount, 0, *amount, countUpSeconds, [](int64_t value) {
                                 return StringFormatter::FormatAmount(value);
                             }).SetEase(Ease::OutQuad));
    }
    reveal.Play();
}

void RewardsSummaryView::EnableTapToContinue(bool enable) {
    labelTapToContinue->Owner().SetActive(enable);
    buttonTapToContinue->SetInteractable(enable);
    // The member is emptied as its tween is killed, so a later enable finds none alive and starts
    // a fresh one.
    if (!enable) return std::exchange(_animationTapToContinue, {}).Kill();
    // Enabling twice must not set two endless loops on the alpha of one label.
    if (_animationTapToContinue.IsAlive()) return;
    Label& label = *labelTapToContinue;
    _animationTapToContinue = Tween::Sequence(label)
                                  .Append(FadeTo(label, 0.2f, 0.8f))
                                  .Append(FadeTo(label, 1.0f, 1.2f))
                                  .AppendInterval(0.25f)
                                  .SetEase(Ease::InOutSine)
                                  .SetLoops(Tween::Forever);
    _animationTapToContinue.Play();
}

Routine RewardsSummaryView::RevealTapToContinue() {
    // The delay does not depend on the number of cards: at the default 0.25 s the player can
    // continue while later cards are still being dealt.
    co_await Seconds(delayUntilTapToContinue);
    EnableTapToContinue(true);
}

void BuildRewardsSummaryView(RewardsSummaryView& view) {
    using namespace theme;
    // The spacing given here is the one at build time; SetupGrid sets it again from the field at
    // each Setup.
    const Node cards = Row(view.cardSpacing).AlignX(Align::Center).Into(view.containerRewards);
    // The whole screen continues; the row of cards lies under it, and scrolls by the wheel or the keys.
    Page(view,
         Column(Gap::Large, Title("rewards.summary_title").AlignX(Align::Center),
                HorizontalScroll(cards).Grow().FillWidth().Into(view.scroll).Into(view.viewport),
                Heading("rewards.tap_to_continue")
                    .UpperCase()
                    .AlignX(Align::Center)
                    .Into(view.labelTapToContinue))
             .Padding(0.0f, Gap::Margin),
         Node("Continue")
             .Fill(Insets::All(-Gap::Margin))
             .OnClick([&view] { view.ClickButtonBack(); })
             .With<KeyShortcut>(Key::Enter)
             .Into(view.buttonTapToContinue));
}

// The controller.

auto ViewControllerFactory::CreateRewardsSummaryController(std::vector<Reward> rewards, bool applyRewards,
                                                           RewardsContinuation onContinue) const
    -> Made<RewardsSummaryController> {
    return Make<RewardsSummaryController>(std::move(rewards), applyRewards, std::move(onContinue));
}

RewardsSummaryController::RewardsSummaryController(GameContext& gameContext, UIContext& uiContext,
                                                   std::vector<Reward> rewards, bool applyRewards,
                                                   RewardsContinuation onContinue)
    : ViewController(gameContext, uiContext),
      _rewards(std::move(rewards)),
      _shouldApplyRewards(applyRewards),
      _onContinue(std::move(onContinue)) {}

RewardsSummaryViewModel RewardsSummaryController::GetViewModel() {
    const auto hasCard = [this](const Reward& reward) {
        return RewardController::HasCard(*_gameContext.configDatabase, reward);
    };
    // Uses the same HasCard test as Setup, so that the width reserved for the row matches the
    // cards put into it.
    return {static_cast<int>(std::ranges::count_if(_rewards, hasCard))};
}

void RewardsSummaryController::Setup() {
    if (_shouldApplyRewards) FindNewCarToUnlock();
    // Static because the factory is given its address, which thus stays valid after Setup returns.
    static const RewardController::DisplayOptions options{.showBlueprintProgressBar = true,
                                                          .showUpgradeKitTotalAmount = true};
    // A reward without a card is still applied, but leaves no empty frame in the row.
    int shown = 0;
    for (const Reward& reward : _rewards) {
        if (!RewardController::HasCard(*_gameContext.configDatabase, reward)) continue;
        const auto card =
            _gameContext.factory->CreateRewardController(reward, _view->ContainerRewards(), &options);
        PresentChild(card);
        const auto* currency = std::get_if<CurrencyReward>(&reward);
        // `shown` counts cards, not rewards, so a skipped reward leaves no gap in the stagger
        // either. Only a currency passes an amount to count up to.
        _view->RevealCard(card->View(), shown++,
                          currency ? std::optional<int>(currency->amount) : std::nullopt);
    }
}

void RewardsSummaryController::RegisterViewEvents() {
    // No reset on a resync: a reconnect leaves the summary, since the rewards are in the new profile.
    _subscriptions += _view->OnClickButtonBack.Subscribe([this] { OnClickButtonBack(); });
    // This path does not run `_onContinue`.
    _subscriptions += _gameContext.OnResync.Subscribe([this] { Back(); });
}

// Compares the cars ready without these rewards with those ready now, and keeps the first that is
// only in the second list. For a car that takes 30 blueprints and a reward of 8, holding 32 now
// means 24 before, so the car is new; holding 40 means 32 before, so it is not.
void RewardsSummaryController::FindNewCarToUnlock() {
    const std::vector<UniqueId> before = GetCarsReadyToUnlock(_gameContext, _rewards);
    for (const UniqueId car : GetCarsReadyToUnlock(_gameContext)) {
        if (std::ranges::find(before, car) != before.end()) continue;
        _newCarToUnlock = car;
        return;
    }
}

std::vector<UniqueId> RewardsSummaryController::GetCarsReadyToUnlock(const GameContext& game,
                                                                     std::span<const Reward> without) {
    const ConfigDatabase& database = *game.configDatabase;
    const PrivateProfile& profile = *game.privateProfile;
    // A car is ready on its blueprints alone: the rule that unlocks it, blind to every other currency of its
    // price, over the wallet as it was before `without`.
    CurrencyAmounts held = profile.userWallet.Currency();
    std::vector<UniqueId> others;
    for (const auto& currency : database.Currencies()) {
        if (currency->type != CurrencyType::Blueprint) others.push_back(currency->id);
    }
    for (const Reward& given : without) {
        // Only blueprints are taken back, since the check ignores the other currencies anyway.
        if (const auto* blueprints = std::get_if<BlueprintReward>(&given))
            held[blueprints->currencyId] -= blueprints->amount;
    }
    // A temporary wallet over the adjusted copy; the profile's own amounts stay as they are.
    const UserWallet wallet(game.configDatabase, std::move(held));
    const auto cars = profile.inventory.GetAllCars();
    std::vector<UniqueId> ready;
    for (const auto& currency : database.Currencies()) {
        if (currency->type != CurrencyType::Blueprint) continue;
        // A blueprint of no car, or of a car that the inventory lacks, unlocks nothing.
        const auto car = database.GetCarFromBlueprintID(currency->id);
        if (!car) continue;
        const auto item = std::ranges::find(cars, car->id, [](const auto& each) { return each->Data()->id; });
        // The count keeps a car from being listed twice when two blueprint currencies lead to it.
        if (item != cars.end() && (*item)->CanUnlock(wallet, others) &&
            std::ranges::count(ready, car->id) == 0)
            ready.push_back(car->id);
    }
    return ready;
}

void RewardsSummaryController::OnClickButtonBack() {
    if (!_onContinue) return static_cast<void>(Back());
    // The closure shares ownership of the controller, so the prompt step can still run after the
    // screen has let go of it. Nothing here closes the screen: that is left to the continuation.
    _onContinue([self = Share(this)] { self->ShowCarUnlockPromptIfNecessary(); });
}

void RewardsSummaryController::ShowCarUnlockPromptIfNecessary() {
    if (!_newCarToUnlock) return;
    _uiContext.navigator->PushState(GameStateId::NewCarUnlockedPromptState,
                                    std::make_shared<NewCarUnlockedPromptState::Param>(*_newCarToUnlock));
}

// The state.

void RewardsSummaryState::SetupDependencies() {}

void RewardsSummaryState::SetupControllers(const StateParam& stateParam) {
    // The cast gives null for a missing parameter as well as for one of another type.
    const auto* param = dynamic_cast<const Param*>(stateParam.get());
    if (!param) return;
    RegisterController(
        _factory.CreateRewardsSummaryController(param->rewards, param->applyRewards, param->onContinue));
}

}  // namespace velkor
