#pragma once

#include <memory>

#include "engine/animation/tween.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"

namespace velkor {

class PlayerAbilities;

/// Fires the ability of one slot, and shows how far it is from being ready.
class NitroButton final : public UIComponent {
public:
    void Setup(int index, std::shared_ptr<PlayerAbilities> playerAbilities, bool enabled);
    /// Greys the button out and names the EMP as the reason; a slot whose own timer disables it shows so too.
    void SetDisable(bool disable) { _disabledByHud = disable; }
    /// Ignored while the last press is still showing.
    void Press();

    Event<int> OnClick;  ///< the slot

    Ref<Picture> thumbnail;
    Ref<Picture> activatingIcon;
    Ref<Graphic> energyRing;
    Ref<Graphic> highlight;
    Ref<Label> costLabel;
    Ref<Graphic> costIcon;
    Ref<Label> cooldownLabel;
    Ref<SceneObject> activatingVisual;
    Ref<SceneObject> disabledVisual;  ///< with the reason, "hud.ability_jammed"

private:
    void OnUpdate() override;
    bool IsActivating() const;

    std::shared_ptr<PlayerAbilities> _abilities;
    int _index = 0;
    double _lastPressTime = -Infinity;
    bool _couldUse = false;
    bool _disabledByHud = false;
    Tween _flash;  ///< of the highlight, when the ability gets ready
};

void BuildNitroButton(NitroButton& button);

}  // namespace velkor
