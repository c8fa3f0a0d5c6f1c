/*
 * Turns a car's meshes into a ghost by swapping the shader of their first material, and fades them
 * through a property on each renderer. FillRendererList has to run before StartGhostMode, as it
 * notes the meshes and the shaders that StopGhostMode puts back.
 */
#include "graphics/car/car_ghost_visual.h"

#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"

namespace velkor {
namespace {

constexpr PropertyId Alpha = "_Alpha";
constexpr float GhostSeconds = 2.0f;

}  // namespace

void CarGhostVisual::FillRendererList() {
    _renderers.clear();
    for (MeshDrawable* renderer : Owner().GetComponentsInChildren<MeshDrawable>()) {
        if (renderer->materials.empty() || !renderer->materials.front()) continue;
        _renderers.push_back({renderer, renderer->materials.front()->shader});
    }
}

void CarGhostVisual::StartGhostMode() {
    for (const RendererInfo& info : _renderers) info.renderer->OwnMaterial().shader = _ghostShader;
    // Starts opaque, whatever alpha an earlier ghost has left on the renderers.
    ApplyAlpha(1.0f);
}

void CarGhostVisual::StopGhostMode() {
    for (const RendererInfo& info : _renderers) info.renderer->OwnMaterial().shader = info.originalShader;
}

// After two seconds the given value no longer counts and the blink curve alone sets the alpha.
// With a value of 0.5 and a curve at 0.8 the alpha is 0.4 before that and 0.8 after it.
void CarGhostVisual::SetAlpha(float value, float elapsed) {
    ApplyAlpha((elapsed > GhostSeconds ? 1.0f : Clamp01(value)) *
               _normalisedAlphaBlinkCurve.Evaluate(elapsed));
}

void CarGhostVisual::ApplyAlpha(float alpha) {
    for (const RendererInfo& info : _renderers) info.renderer->EditProperties().Set(Alpha, alpha);
}

}  // namespace velkor
