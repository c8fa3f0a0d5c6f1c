#pragma once

#include <vector>

#include "engine/math/curve.h"
#include "engine/render/assets/shader.h"
#include "engine/scene/component.h"

namespace velkor {

class MeshDrawable;

/// Makes the model below it see-through and blinking while its car passes through others.
class CarGhostVisual final : public Component {
public:
    /// The curve gives a factor of the alpha by the seconds since the car became a ghost.
    CarGhostVisual(Shader ghostShader, Curve blinkCurve)
        : _ghostShader(std::move(ghostShader)), _normalisedAlphaBlinkCurve(std::move(blinkCurve)) {}

    /// Takes note of the meshes that are active now; only they turn into a ghost.
    void FillRendererList();
    void StartGhostMode();
    void StopGhostMode();
    void SetAlpha(float value, float elapsed);

private:
    struct RendererInfo {
        Ref<MeshDrawable> renderer;
        Shader originalShader;
    };

    void ApplyAlpha(float alpha);

    Shader _ghostShader;
    Curve _normalisedAlphaBlinkCurve;
    std::vector<RendererInfo> _renderers;
};

}  // namespace velkor
