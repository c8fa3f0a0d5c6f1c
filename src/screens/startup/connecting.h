#pragma once

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/label.h"
#include "engine/core/task.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct ConnectingModel {
    enum class State { Connecting, Done, Fail };

    float progress = 0.0f;  ///< 0 to 1
    State connectionState = State::Connecting;
};

/// A bar that hurries to the reported progress and then creeps on, so that it never seems stuck.
class ConnectingView final : public AView<ConnectingModel> {
public:
    void Setup(const ConnectingModel& model) override;
    void OnProgressChanged(float progress);
    void OnStateChanged(ConnectingModel::State state);
    /// Says why no pass can succeed as things are, and offers another: the bar stands still until then.
    void AskToRetry(const std::string& reason);
    void Retry() { OnRetry(); }

    Ref<Slider> progressBar;
    Ref<Label> connectionState;
    Ref<UIRect> retryButton;
    Event<> OnRetry;

private:
    void OnUpdate() override;
    void ShowAmount();

    ConnectingModel _model;
    float _currentAmount = 0.0f;
};

void BuildConnectingView(ConnectingView& view);

/// Presented and dismissed directly. What is reported after its view has gone is ignored.
class ConnectingController final : public AViewController<ConnectingView> {
public:
    explicit ConnectingController(UIContext& uiContext) : AViewController(uiContext) { _view->Setup({}); }

    void UpdateProgress(float progress);
    void UpdateState(ConnectingModel::State state);
    /// Shows why, and ends when the player asks for another pass.
    Task<> WaitForRetry(std::string reason);
};

}  // namespace velkor
