#pragma once

#include "car/presentation/controls_display.h"
#include "data/input/input_calibration_data.h"
#include "data/tuning/camera_config.h"
#include "screens/race/controls/hud_input_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameCameraController;
class GameContext;

/// Turns the active control scheme into the local car's input direction, and chooses the gameplay camera.
class HudInputController final : public AViewController<HudInputView>, public IHudInputController {
public:
    HudInputController(GameContext& gameContext, UIContext& uiContext)
        : AViewController(uiContext), _gameContext(gameContext) {}

    /// A race that is not drawn has no cameras.
    void Setup(GameCameraController* cameraController);
    void ChangeGameplayCamera(GameplayCameraType type);

    Vector2 Direction() const override { return _direction; }
    ControlType ActiveControl() const override { return _view->SelectedControl(); }
    Transform* BrakeButtonT() const override;
    void Hide() override { _view->SetVisible(false); }
    void Show() override { _view->SetVisible(true); }
    void SetCarFields(ICar& vehicle, ACarInputHandler& inputHandler, Transform& visual) override;
    void SetControlSensitivity() override;
    void UpdateSelectedControl() override { _view->SetControlType(SelectedControl()); }
    void HighlightBrakeButtons() override { _view->Scheme().HighlightBrakeButtons(); }
    void CallBrakeAttention(float intensity) override;
    void ShowControlTipsConditioned(bool force, float tipDuration, bool curveLeft, bool curveRight) override;
    bool IsDragging() const override { return _view->Scheme().isDragging; }
    void SetBrakeButtonsState(bool enable) override;
    void ShowBrakeTip() override { _view->Scheme().ShowBrakeTip(); }
    void ClearInputs() override { _view->Scheme().ClearInputs(); }

private:
    void RegisterViewEvents() override;
    ControlType SelectedControl() const;
    bool HasFinished(std::string_view step) const;
    void Drive(ITouchInputController& scheme);
    float RampSteering(const ITouchInputController& scheme);

    GameContext& _gameContext;
    /// The game's, when it has one; the packaged values otherwise.
    InputLeftRightCalibrationData _calibration = InputCalibrationData::Load().leftRightData;
    Ref<GameCameraController> _cameraController;
    Ref<ICar> _vehicle;
    Ref<ACarInputHandler> _inputHandler;
    Ref<SceneObject> _steeringArrow;
    Vector2 _direction;
    float _inputTime = 0.0f;  ///< how far holding a side has turned the wheel, from -1 to 1
    bool _lookBack = false;
    bool _isFromTop = false;
};

}  // namespace velkor
