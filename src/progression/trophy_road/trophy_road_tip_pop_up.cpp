/*
 * Shows a pop-up that offers one trophy-road reward and passes on a yes or no. The factory makes
 * the controller and sets it up; the controller fills the view, which spawns the reward's card.
 * The buttons, the keys and a tap on the card all end in the view's OnResult, from where the
 * controller plays a sound, closes and calls Result.
 */
#include "progression/trophy_road/trophy_road_tip_pop_up.h"

#include "progression/trophy_road/trophy_road_reward_view.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/theme/key_shortcut.h"

namespace velkor {

auto ViewControllerFactory::CreateTrophyRoadTipPopUp(TrophyRoadModel::RewardItem rewardItem,
                                                     std::string title, std::string msg, std::string yes,
                                                     std::string no, std::function<void(bool)> result) const
    -> Made<TrophyRoadTipPopUpController> {
    auto popUp = std::make_shared<TrophyRoadTipPopUpController>(_uiContext);
    // The texts and the reward were taken by value, so they are moved on rather than copied again.
    popUp->Setup(_gameContext, std::move(rewardItem), std::move(title), std::move(msg), std::move(yes),
                 std::move(no), std::move(result));
    return popUp;
}

void TrophyRoadTipPopUpView::Setup(const TrophyRoadTipPopUpModel& model) {
    _title->SetText(model.Title);
    _msg->SetText(model.Msg);
    _yes->SetText(model.Yes);
    _no->SetText(model.No);
    AddReward(model.Reward);
}

void TrophyRoadTipPopUpView::AddReward(const TrophyRoadModel::RewardItem& reward) {
    // The view is pooled: a showing replaces the item of the last one.
    if (_reward) _reward->Owner().Destroy();
    // The item comes back already set up, with the layout that its rewards call for.
    _reward = SpawnTrophyRoadRewardItem(*_rewardPanel, reward);
    // The card collects only when it has a listener, so this connection is also what makes it
    // react. It answers yes only if the reward is unlocked and not collected; a tap on a locked
    // one raises OnShowTip, which is not connected here.
    _reward->OnColllect.Connect([this](UniqueId) { YesClicked(); });
}

void BuildTrophyRoadTipPopUpView(TrophyRoadTipPopUpView& view) {
    using namespace theme;
    // Escape, the No button and the close button all answer false; Enter and the Yes button answer
    // true.
    PopUp(view,
          Column(Gap::Large, Title().Into(view._title), Body().Centered().Into(view._msg),
                 Row(Gap::None).Into(view._rewardPanel),
                 Row(Gap::Medium,
                     SecondaryButton()
                         .Named("No")
                         .With<KeyShortcut>(Key::Escape)
                         .Into(view._no)
                         .OnClick(view, &TrophyRoadTipPopUpView::NoClicked),
                     StyledButton(ButtonKind::Primary, {Icon().Hidden().Into(view._currencyIcon), Heading()})
                         .Named("Yes")
                         .With<KeyShortcut>(Key::Enter)
                         .Into(view._yes)
                         .OnClick(view, &TrophyRoadTipPopUpView::YesClicked))),
          CloseButton().OnClick(view, &TrophyRoadTipPopUpView::NoClicked));
}

void TrophyRoadTipPopUpController::Setup(GameContext& gameContext, TrophyRoadModel::RewardItem rewardItem,
                                         std::string title, std::string msg, std::string yes, std::string no,
                                         std::function<void(bool)> result) {
    Result = std::move(result);
    // Kept for OnResultClicked, which reads the audio player from it, so the context must outlive
    // the pop-up's use.
    _gameContext = &gameContext;
    _view->Setup({std::move(title), std::move(msg), std::move(yes), std::move(no), std::move(rewardItem)});
}

void TrophyRoadTipPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnResult.Subscribe([this](bool yes) { OnResultClicked(yes); });
}

void TrophyRoadTipPopUpController::OnResultClicked(bool yes) {
    // The sound is optional: without an audio player the answer still goes through.
    if (IMenuAudioPlayer* audio = _gameContext->menuAudioPlayer) yes ? audio->MainClick() : audio->MainBack();
    ClosePopUp();
    // An empty function is allowed; the pop-up then just closes.
    if (Result) Result(yes);
}

}  // namespace velkor
