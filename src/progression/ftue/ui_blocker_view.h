#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/controls/pointer_handler.h"
#include "engine/core/ref.h"

namespace velkor {

/// Covers the screen and takes every touch. One inside its interactable area is reported; a by-pass one
/// then also reaches the control that lies under it. Every other touch is swallowed.
class UIBlockerView final : public PointerHandler {
public:
    enum class Behaviour { Capture = 0, ByPass = 1 };

    void OnPointerClick(const PointerEvent& event) override;
    /// Answers the press, so that the click comes here and not to what lies below.
    void OnPointerDown(const PointerEvent&) override {}

    /// None, or gone with its screen: no touch is reported.
    void SetInteractableArea(UIRect* rect) { _interactableArea = rect; }

    Behaviour behaviour = Behaviour::Capture;
    /// Run for a touch inside the interactable area, before a by-pass one reaches the control below; the
    /// view template wires it.
    std::function<void()> _capturedOnClickEvent;

private:
    Ref<UIRect> _interactableArea;
    std::vector<Ref<UIRect>> _raycasts;  ///< reused by every click
};

}  // namespace velkor
