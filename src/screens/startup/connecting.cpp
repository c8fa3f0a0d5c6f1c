/*
 * Shows how far the connection has come and waits for a retry when it cannot go on. The controller
 * passes reports to the view, which keeps the reported progress apart from the amount it displays
 * and closes the gap a little per frame. The failed state freezes that movement, and this also
 * keeps the message from being overwritten by the percentage.
 */
#include "screens/startup/connecting.h"

#include <cmath>

#include "engine/scene/time.h"
#include "foundation/text/localizer.h"
#include "screens/game/view_controller_factory.h"
#include "screens/startup/splash.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr float CatchUpRate = 0.5f;  // 1/s
constexpr float CreepRate = 0.2f;    // 1/s
// Above 1 on purpose: the shown value is clamped to 100 %, so the bar can rest there before it
// falls back.
constexpr float FarthestCreep = 1.2f;

}  // namespace

void ConnectingView::Setup(const ConnectingModel& model) {
    _model = model;
    _currentAmount = model.progress;
    ShowAmount();
    // Comes after `ShowAmount`, since both write the same label and a failure text has to win.
    OnStateChanged(model.connectionState);
}

void ConnectingView::OnProgressChanged(float progress) {
    // Progress that drops means that a new pass has begun: from 0.8 to 0.1 the bar jumps back at
    // once. A tiny dip just below 1 is taken as rounding and does not count. A rise leaves the bar
    // to `OnUpdate`.
    const bool newPass = progress < _model.progress && !Approximately(progress, 1.0f);
    if (newPass) _currentAmount = progress;
    _model.progress = progress;
}

void ConnectingView::OnStateChanged(ConnectingModel::State state) {
    _model.connectionState = state;
    retryButton->Owner().SetActive(false);
    if (state == ConnectingModel::State::Fail) connectionState->SetText(LocalizedText("connecting.fail"));
}

void ConnectingView::AskToRetry(const std::string& reason) {
    // This hides the button and writes the general failure text, so the reason and the button have
    // to follow it.
    OnStateChanged(ConnectingModel::State::Fail);
    connectionState->SetText(reason);
    retryButton->Owner().SetActive(true);
}

void ConnectingView::OnUpdate() {
    if (_model.connectionState == ConnectingModel::State::Fail) return;
    const bool behind = _currentAmount < _model.progress;
    // With 0.6 reported, the bar gets there from 0 in 1.2 s, creeps on to 1.2 in another 3 s, then
    // drops back to 0.6 and creeps again.
    if (!behind && _currentAmount > FarthestCreep) _currentAmount = _model.progress;
    _currentAmount += Time::Delta() * (behind ? CatchUpRate : CreepRate);
    ShowAmount();
}

void ConnectingView::ShowAmount() {
    progressBar->SetValue(_currentAmount);
    connectionState->SetText(fmt::format("{} %", std::ceil(Clamp01(_currentAmount) * 100.0f)));
}

void BuildConnectingView(ConnectingView& view) {
    using namespace theme;
    // Over the bars that a menu screen leaves standing when the link drops.
    FullScreen(view, SortLayer::Cover, Backdrop(),
               {Wordmark().At(Anchor::Center),
                Column(Gap::Small,
                       Digits().Named("ConnectionState").Wrapping().Centered().Into(view.connectionState),
                       ProgressBar().Into(view.progressBar),
                       TextButton(ButtonKind::Primary, "error.try_again")
                           .Named("TryAgain")
                           .OnClick(view, &ConnectingView::Retry)
                           .Into(view.retryButton)
                           .Width(360.0f)
                           .AlignSelf(Align::Center)
                           .Hidden())
                    .Width(960.0f)
                    .At(Anchor::Bottom, {0.0f, 96.0f})});
}

auto ViewControllerFactory::CreateConnectingController() const -> Made<ConnectingController> {
    return std::make_shared<ConnectingController>(_uiContext);
}

void ConnectingController::UpdateProgress(float progress) {
    if (_view) _view->OnProgressChanged(progress);
}

void ConnectingController::UpdateState(ConnectingModel::State state) {
    if (_view) _view->OnStateChanged(state);
}

// Ends at once without a view. The press does not leave the failed state, so the bar moves again
// only after another state is reported.
Task<> ConnectingController::WaitForRetry(std::string reason) {
    if (!_view) co_return;
    const TaskSource<> pressed;
    // Has to stay a named local: the subscription must last until the awaited press.
    const Subscription press = _view->OnRetry.Subscribe([pressed] { pressed.SetResult(); });
    _view->AskToRetry(reason);
    co_await pressed.GetTask();
}

}  // namespace velkor
