#include "progression/ftue/ftue_step.h"

#include "data/config_database.h"
#include "data/progression/ftue_config.h"
#include "data/progression/trophy_road_reward_data.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "screens/game/game_context.h"
#include "services/analytics/velkor_analytics.h"
#include "ui/framework/navigator.h"
#include "ui/framework/ui_context.h"

namespace velkor {

AFTUEStep::AFTUEStep(const AFTUEStepDependencies& dependencies)
    : _ftueContext(dependencies.FtueContext),
      _gameContext(dependencies.GameContext),
      _uiContext(dependencies.UiContext),
      _viewFactory(dependencies.ViewFactory) {}

bool AFTUEStep::Completed() const {
    return StepFinished(Key());
}

void AFTUEStep::Dispose() {
    if (const auto source = std::exchange(_cancellationTokenSource, nullptr)) source->Cancel();
}

std::string AFTUEStep::GetLocalizedString(std::string_view key) {
    std::string text = LocalizedText(key);
    const auto replace = [&text](std::string_view from, std::string_view to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replace(ftueColorTagBegin, ftueColorBegin);
    replace(ftueColorTagEnd, ftueColorEnd);
    return text;
}

CancelableWaitUntilTask AFTUEStep::GetWaitUntilTrue(std::function<bool()> predicate) {
    _cancellationTokenSource = std::make_unique<CancellationSource>();
    return CancelableWaitUntilTask(*_cancellationTokenSource, std::move(predicate));
}

CancelableWaitWhileTask AFTUEStep::GetWaitWhileBlockNotPressed(std::shared_ptr<const bool> pressed) {
    _cancellationTokenSource = std::make_unique<CancellationSource>();
    return CancelableWaitWhileTask(*_cancellationTokenSource, [pressed] { return !*pressed; });
}

bool AFTUEStep::TrophyRoadRewardAvailable() const {
    // A race's trophies are the record's as the race is settled, before the home screen counts them up.
    return _gameContext.privateProfile->AnyRewardAvailableOnTrophyRoad();
}

bool AFTUEStep::IsState(IGameState& state, GameStateId id) const {
    if (!_uiContext.navigator) return false;
    try {
        return &state == &_uiContext.navigator->PeekState(id);
    } catch (const std::out_of_range&) {
        return false;  // a screen that this build of the menu leaves out
    }
}

void AFTUEStep::Complete() {
    FinishStep();
    ReportCompletion();
    if (_ftueContext.controller) _ftueContext.controller->OnStepCompleted(*this);
}

void AFTUEStep::Skip() {
    FinishStep();
}

void AFTUEStep::FinishStep() {
    // The rule that pays the step marks it in the record, which `Completed` reads; the backend applies the
    // same rule to its own once it hears of the step. Without a player signed in, nobody is told.
    if (_gameContext.privateProfile) {
        const std::string key = Key();
        _gameContext.Actions().PayTutorialStep(key);
        _gameContext.Actions().CompleteTutorialStep(key);
    }
    UnregisterEvents();
    Dispose();
}

void AFTUEStep::PayRewards() {
    if (_gameContext.privateProfile) _gameContext.Actions().PayTutorialStep(Key());
}

void AFTUEStep::ReportCompletion() {
    // The event is sent once for good: a step that its rule refused now, and that comes again later, is
    // reported when it is done.
    if (_gameContext.analytics && Completed()) _gameContext.analytics->CompleteStep(Key());
}

void AFTUEStep::AchievedLocation(const std::string& location) {
    if (_gameContext.analytics) _gameContext.analytics->AchievedLocation(Key(), location);
}

void AFTUEStep::PresentBlocker(std::shared_ptr<IViewController> blocker) {
    _ftueContext.PresentTutorialView(std::move(blocker));
}

void AFTUEStep::DismissBlocker() {
    _ftueContext.DismissTutorialView();
}

void AFTUEStep::DismissBlocker(const std::weak_ptr<IViewController>& own) {
    _ftueContext.DismissTutorialView(own.lock());
}

bool AFTUEStep::StepFinished(std::string_view key) const {
    return _gameContext.privateProfile && _gameContext.privateProfile->ftueProfile.IsStepFinished(key);
}

int AFTUEStep::Paid(UniqueId currency) const {
    const auto rewards =
        ProgressRules::TutorialStepRewards(_gameContext.configDatabase->GetFTUEConfig().ParseData(), Key());
    int paid = 0;
    for (const Reward& reward : rewards.value_or(std::vector<Reward>{})) {
        if (const auto* amount = std::get_if<CurrencyReward>(&reward);
            amount && amount->currencyId == currency)
            paid += amount->amount;
    }
    return paid;
}

void AFTUEStep::PointHandAt(UIRect& target) {
    if (_ftueContext.tutorialHandController) _ftueContext.tutorialHandController->GoToPosition(target);
}

void AFTUEStep::HideHand() {
    if (_ftueContext.tutorialHandController) _ftueContext.tutorialHandController->Hide();
}

}  // namespace velkor
