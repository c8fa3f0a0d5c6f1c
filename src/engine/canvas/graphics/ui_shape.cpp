/*
 * Builds a box from its style and, given a second colour, recolours the vertices by their place
 * along one axis.
 */
#include "engine/canvas/graphics/ui_shape.h"

namespace velkor {

void UIShape::SetGradient(std::optional<Color> end, UIAxis axis) {
    Change(_gradientEnd, end);
    Change(_gradientAxis, axis);
}

void UIShape::BuildMesh(UIMesh& mesh) {
    const Rect box = GetRect().LocalRect();
    mesh.AddBox(box, _style, GetColor());
    if (!_gradientEnd) return;
    // Vertically the top has the larger coordinate, so `start` exceeds `end`.
    const float start = Along(box.PointAt(Anchor::TopLeft), _gradientAxis);
    const float end = Along(box.PointAt(Anchor::BottomRight), _gradientAxis);
    for (UIVertex& vertex : mesh.vertices) {
        vertex.color =
            Lerp(GetColor(), *_gradientEnd, InverseLerp(start, end, Along(vertex.position, _gradientAxis)));
    }
}

}  // namespace velkor
