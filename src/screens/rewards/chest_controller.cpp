/*
 * Opens a queue of chests one after another. `RequestOpenChest` has the front chest rolled and
 * queues its rewards, a tap starts the opening animation, and each further tap deals one card
 * until the queue is dry. Then comes the next chest or, after the last, the summary of everything
 * dealt. The view's state decides what a tap does, while `_requesting` and `_opening` mark a roll
 * or an animation still under way.
 */
#include "screens/rewards/chest_controller.h"

#include <stdexcept>

#include "data/config_database.h"
#include "data/economy/gacha_data.h"
#include "data/economy/store_pack_data.h"
#include "engine/core/log.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/info_pop_up.h"
#include "screens/rewards/reward_controller.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

auto ViewControllerFactory::CreateChestController(std::vector<UniqueId> chests,
                                                  RewardsContinuation onContinue) const
    -> Made<ChestController> {
    return Make<ChestController>(std::move(chests), std::move(onContinue));
}

void ChestState::SetupControllers(const StateParam& stateParam) {
    // Casting to a reference throws `std::bad_cast` when the state was entered with parameters of
    // another kind.
    const auto& param = dynamic_cast<const Params&>(*stateParam);
    RegisterController(_factory.CreateChestController(param.chests, param.onContinue));
}

ChestController::ChestController(GameContext& gameContext, UIContext& uiContext, std::vector<UniqueId> chests,
                                 RewardsContinuation onContinue)
    : ViewController(gameContext, uiContext),
      _chests(chests.begin(), chests.end()),
      _onContinue(std::move(onContinue)) {}

void ChestController::Present(bool wasOnScreen) {
    ViewController::Present(wasOnScreen);
    RequestOpenChest();
}

void ChestController::RegisterViewEvents() {
    // Ahead of the view's reset on a resync, which destroys whatever the cards' controllers still show.
    _subscriptions += _gameContext.OnResync.Subscribe([this] { DismissCards(); });
    ViewController::RegisterViewEvents();
    _subscriptions += _view->OnClick.Subscribe([this] { OnClick(); });
    _subscriptions += _view->OnCompleteShakeAnimation.Subscribe([this] { OnCompleteShakeAnimation(); });
}

void ChestController::OnResync() {
    if (_opening) {
        // The animation under way deals the first card when it ends, and not before.
        _view->ShowChestOpen();
        _view->state = ChestView::ChestState::Opening;
        return;
    }
    // Chests are left, or nothing has been dealt yet. Rewards still queued from an earlier chest
    // keep their place ahead of the new ones.
    if (!_chests.empty() || (_rewardsQueue.empty() && _summaryRewards.empty())) {
        RequestOpenChest();
        return;
    }
    // Every chest is open already: carry on with what it still holds, and then the summary.
    _view->ShowChestOpen();
    _view->state = ChestView::ChestState::Opened;
    ShowNextReward();
}

Task<> ChestController::RequestOpenChest() {
    // The chest stays at the front until its reply is in, so a second call in the meantime would
    // roll the same one twice.
    if (_chests.empty() || _requesting) co_return;
    // `_count` goes up with each failed roll. Once it is above 1, a further call offers the way
    // out instead of another try.
    if (_count > 1) {
        const InfoPopUpModel timeout{LocalizedText("error.timeout_title"),
                                     LocalizedText("error.timeout_message")};
        _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateInfoPopUp(
            timeout, [self = Share(this)] { self->OnCloseErrPopup(); }));
        co_return;
    }

    // Keeps the controller alive across the wait for the server, even if its owner lets go of it.
    const auto self = Share(this);
    const UniqueId chestId = _chests.front();
    const ConfigDatabase& database = *_gameContext.configDatabase;
    // A chest without an entry here leaves the view as it is and is rolled all the same.
    if (const auto* config = FindValue(database.GetGachaRewards(), chestId)) {
        const GachaData& gacha = *database.Gachas().at(config->type);
        _view->SetupChest(gacha, database.ChestTitle(chestId));
    }

    _requesting = true;
    const auto reply = co_await _gameContext.Actions().RollChest(chestId);
    // Cleared ahead of the early returns below, or no later call could ask again.
    _requesting = false;
    if (!IsPresenting()) co_return;
    if (reply.error) {
        // The chest is still at the front, so the next call tries the same one.
        ++_count;
        Log::Error("ERR: {}", reply.error->ToString());
        co_return;
    }
    // Granted to the profile of the moment, which a reconnect may have replaced while the server rolled.
    const ActionOutcome opened = _gameContext.Actions().TakeChest(chestId, reply.record.rewards);
    _chests.pop_front();
    // A roll may deal one car's blueprints in two drops: the player is dealt them as one card.
    for (const Reward& reward : OnePerCurrency(opened.granted)) _rewardsQueue.push_back(reward);
    // A tap made during the wait counts, and the player need not tap again.
    if (_clickedWhileWaiting) {
        OpenChest();
    } else {
        _view->state = ChestView::ChestState::ReadyToOpen;
    }
}

void ChestController::OnCloseErrPopup() {
    _uiContext.popUpManager->Back();
    // The popup is closed first. A continuation, if there is one, replaces the plain step back and
    // gets null here.
    if (_onContinue) return _onContinue(nullptr);
    Back();
}

void ChestController::OnClick() {
    switch (_view->state) {
        case ChestView::ChestState::Waiting: _clickedWhileWaiting = true; return;
        case ChestView::ChestState::ReadyToOpen: return OpenChest();
        case ChestView::ChestState::Opening: return;
        case ChestView::ChestState::Opened:
            if (ShowNextReward()) return;
            if (_chests.empty()) return ShowSummary();
            // The cards' controllers must let go before the view they are shown in is reset.
            DismissCards();
            ResetView();
            RequestOpenChest();
            return;
    }
    // Reached only with a value outside the cases above, as each of them returns.
    throw std::out_of_range("unknown state of the chest view");
}

void ChestController::OpenChest() {
    _view->state = ChestView::ChestState::Opening;
    // Tells `OnResync` that the callback below is still due and will deal the first card, so it
    // must not deal one itself.
    _opening = true;
    _view->OpenChest([this] {
        _opening = false;
        _view->state = ChestView::ChestState::Opened;
        ShowNextReward();
    });
}

// Moves rewards on to the summary until one has a card to show. With one lacking a card ahead of
// two that have one, the first call moves two and shows one. False means that the queue ran out
// without a card, which `OnClick` takes as the end of this chest.
bool ChestController::ShowNextReward() {
    while (!_rewardsQueue.empty()) {
        const Reward reward = _rewardsQueue.front();
        _rewardsQueue.pop_front();
        // One without a card is dealt out unseen: the summary still applies it.
        _summaryRewards.push_back(reward);
        if (!RewardController::HasCard(*_gameContext.configDatabase, reward)) continue;
        const auto card =
            _gameContext.factory->CreateRewardController(reward, _view->ContainerRewards(), nullptr);
        PresentChild(card);
        _cards.push_back(card);
        _view->AnimateReward(card->View());
        return true;
    }
    return false;
}

void ChestController::DismissCards() {
    // The list is emptied before the first dismissal, so a call made in the midst of it, or a
    // second one later, finds nothing to dismiss twice.
    for (const auto& card : std::exchange(_cards, {})) DismissChild(card);
}

// Passes the continuation on rather than calling it; in this class only `OnCloseErrPopup` calls it
// directly.
void ChestController::ShowSummary() {
    _uiContext.navigator->GotoState(GameStateId::RewardsSummary,
                                    RewardsSummaryState::MakeParam(_summaryRewards, _onContinue));
}

// Each finished shake leads to the next while the chest is closed. Once it is opening, the chain
// ends here.
void ChestController::OnCompleteShakeAnimation() {
    const ChestView::ChestState state = _view->state;
    if (state == ChestView::ChestState::Waiting || state == ChestView::ChestState::ReadyToOpen)
        _view->WaitAndShake();
}

}  // namespace velkor
