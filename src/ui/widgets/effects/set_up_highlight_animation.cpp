/*
 * Gives a graphic a highlight material set up from the style, and feeds it the geometry it works
 * on at each mesh rebuild. The material is made at start, so the style has no effect on it
 * afterwards.
 */
#include "ui/widgets/effects/set_up_highlight_animation.h"

#include "engine/render/assets/material.h"

namespace velkor {

void SetUpHighlightAnimation::OnStart() {
    Graphic* graphic = GetRect().GetGraphic();
    if (!graphic) return;
    // A material of its own, because the box and style values set on it belong to this graphic
    // alone.
    graphic->material = std::make_shared<Material>(Shader::Overlay("canvas_highlight", Blend::Premultiplied));
    Material& material = *graphic->material;
    material.Set("_Direction", Vector4{_style.direction.x, _style.direction.y,
                                       _style.fadeOnBothSides ? -1.0f : 0.0f, 0.0f});
    material.Set("_Color", _style.color);
    material.Set("_Width", _style.width);
    material.Set("_CicleTime", _style.cicleTime);
    material.Set("_TimeStep", _style.timeStep);
    // A mesh built before the material existed could not store its box, so it is built again.
    ForceRedraw();
}

void SetUpHighlightAnimation::RemoveAnimation() {
    if (Graphic* graphic = GetRect().GetGraphic()) graphic->material = nullptr;
}

void SetUpHighlightAnimation::ModifyMesh(UIMesh& mesh) {
    // The vertex positions and the box below are in the same local units, so one can be measured
    // against the other.
    for (UIVertex& vertex : mesh.vertices) vertex.uv2 = vertex.position;
    const Rect box = GetRect().LocalRect();
    // There is no material before the start or after RemoveAnimation.
    if (const auto& material = GetRect().GetGraphic()->material)
        material->Set("_Box", Vector4{box.x, box.y, box.width, box.height});
}

}  // namespace velkor
