#include "progression/ftue/ftue_step.h"

#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "screens/game/game_context.h"
#include "services/analytics/velkor_analytics.h"

namespace velkor {

AFTUEStep::AFTUEStep(const AFTUEStepDependencies& dependencies, std::vector<Reward> rewards)
    : _ftueContext(dependencies.FtueContext),
      _gameContext(dependencies.GameContext),
      _uiContext(dependencies.UiContext),
      _viewFactory(dependencies.ViewFactory),
      _rewards(std::move(rewards)) {}

bool AFTUEStep::Completed() const {
    return _gameContext.ftueProfile && _gameContext.ftueProfile->IsStepFinished(Key());
}

void AFTUEStep::Complete() {
    FinishStep();
    ReportCompletion();
    PayRewards();
    _ftueContext.controller->OnStepCompleted(*this);
}

void AFTUEStep::Skip() {
    FinishStep();
    PayRewards();
}

void AFTUEStep::FinishStep() {
    const std::string key = Key();
    if (_gameContext.ftueProfile) _gameContext.ftueProfile->CompleteStep(key);
    if (_gameContext.providers) _gameContext.providers->ftue.CompleteStep(key);
    UnregisterEvents();
    Dispose();
}

void AFTUEStep::PayRewards() {
    if (_gameContext.privateProfile && !_rewards.empty()) _gameContext.privateProfile->ApplyRewards(_rewards);
}

void AFTUEStep::ReportCompletion() {
    if (_gameContext.analytics) _gameContext.analytics->CompleteStep(Key());
}

void AFTUEStep::AchievedLocation(const std::string& location) {
    if (_gameContext.analytics) _gameContext.analytics->AchievedLocation(Key(), location);
}

void AFTUEStep::PresentBlocker(std::shared_ptr<IViewController> blocker) {
    DismissBlocker();
    if (!blocker) return;
    _ftueContext.tutorialViewController = blocker;
    blocker->Present(false);
}

void AFTUEStep::DismissBlocker() {
    if (const auto held = std::exchange(_ftueContext.tutorialViewController, nullptr))
        if (held->IsPresenting()) held->Dismiss();
}

void AFTUEStep::PointHandAt(UIRect& target) {
    if (_ftueContext.tutorialHandController) _ftueContext.tutorialHandController->PointAt(target);
}

void AFTUEStep::HideHand() {
    if (_ftueContext.tutorialHandController) _ftueContext.tutorialHandController->Hide();
}

}  // namespace velkor
