#pragma once

#include "engine/canvas/controls/pointer_handler.h"
#include "engine/canvas/graphics/graphic.h"

namespace velkor {

enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The tint of a button in each state. Above 1 a tint brightens.
struct ButtonColors {
    Color normal = Color::White;
    Color highlighted = Color::White.Shaded(1.2f);
    Color pressed = Color::White.Shaded(0.8f);
    Color selected = Color::White;
    Color disabled = Color::White.WithAlpha(0.45f);
    float fadeSeconds = 0.08f;

    Color Of(ButtonState state) const;
};

/// Raises `Clicked` when pressed and released, and tints a graphic to show its state.
class Button : public PointerHandler {
public:
    ButtonState State() const { return _state; }
    void SetInteractable(bool interactable) override;
    bool IsSelected() const { return _selected; }
    void SetSelected(bool selected);
    /// Does what a click does, unless the button is hidden or disabled.
    void Click();

    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override { Click(); }

    Event<> Clicked;
    Event<ButtonState> StateChanged;
    ButtonColors colors;
    Ref<Graphic> target;  ///< none: the graphic on its own object, if there is one

protected:
    /// Tints the target.
    virtual void ShowState(ButtonState state, bool instant);

    void OnEnable() override { Refresh(true); }
    void OnDisable() override;
    void OnUpdate() override { Refresh(false); }

private:
    ButtonState WantedState() const;
    void Refresh(bool instant);

    ButtonState _state = ButtonState::Normal;
    int _presses = 0;
    bool _hovered = false;
    bool _selected = false;
};

}  // namespace velkor
