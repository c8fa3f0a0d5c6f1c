/*
 * Turns the fingers that a TouchDrag follows into steering and braking flags. Each update calls
 * the virtual ReadFingers first and then sets the pressed visuals from left and right, so a scheme
 * that overrides it also decides which area lights up. Brake tips, flashes and attention go out to
 * all the brake widgets a scheme holds.
 */
#include "screens/race/controls/left_right_input_controllers.h"

#include "engine/canvas/ui_motions.h"

namespace velkor {

void ALeftRightTouchInputController::ShowControlTips(float, bool, bool) {
    explanationTip->Show();
}

void ALeftRightTouchInputController::SetReverseTipState(bool state) {
    // Leaving early when nothing changes keeps a repeated false from releasing a brake that is in
    // use.
    if (reverseTip->IsActive() == state) return;
    reverseTip->SetActive(state);
    if (!state) BrakeReleased();
}

void ALeftRightTouchInputController::ReadFingers() {
    left = touchDrag->HasFingerIn(*leftArea.rect);
    right = touchDrag->HasFingerIn(*rightArea.rect);
    isDragging = touchDrag->IsTracking();
}

void ALeftRightTouchInputController::OnUpdate() {
    ReadFingers();
    leftArea.pressedVisual->SetActive(left);
    rightArea.pressedVisual->SetActive(right);
}

void LeftRightBreakTouchInputController::ShowControlTips(float, bool, bool) {
    if (_activatedTipsOnce) {
        explanationTip->SetVisible(false);
    } else {
        explanationTip->Show();
    }
    // This reads _activatedTipsOnce, so the flag may be set only afterwards, or the first brake
    // tip would never show.
    ShowBrakeTip();
    _activatedTipsOnce = true;
}

void LeftRightBreakTouchInputController::ShowBrakeTip() {
    for (const auto& view : brakeViews) view->ShowTip(!_activatedTipsOnce);
}

void LeftRightBreakTouchInputController::SetBrakeButtonsState(bool enable) {
    for (const auto& view : brakeViews) view->SetVisible(enable);
}

void LeftRightBreakTouchInputController::HighlightBrakeButtons() {
    for (const auto& button : brakeButtons) {
        // A flash that began in the middle of another would end dimmed.
        Tween::KillAll(*button);
        button->SetAlpha(1.0f);
        // Twelve alternating legs of 0.25 s last 3 s, and the even count ends the flash at full
        // alpha.
        FadeTo(*button, 0.0f, 0.25f).SetLoops(12, LoopType::Yoyo);
    }
}

void LeftRightBreakTouchInputController::CallBrakeAttention(float intensity) {
    for (const auto& attention : brakeAttentions) attention->CallAttention(intensity);
}

void LeftRightBreakTouchInputController::ClearInputs() {
    ALeftRightTouchInputController::ClearInputs();
    // Clearing the fingers leaves brake as it was, hence the separate release. It needs at least
    // one brake view.
    brakeViews.front()->BrakeReleased();
}

void LeftRightBothBreakTouchInputController::ReadFingers() {
    ALeftRightTouchInputController::ReadFingers();
    SetBraking(_brakeEnable && left && right);
    // Both flags are true while braking; clearing them stops the steering and keeps both visuals
    // dark.
    if (brake) left = right = false;
}

}  // namespace velkor
