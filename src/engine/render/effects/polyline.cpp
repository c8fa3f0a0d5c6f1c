/*
 * Feeds the points to a `Ribbon` as one band, each widened at right angles to the line through its
 * neighbours.
 */
#include "engine/render/effects/polyline.h"

#include "engine/render/effects/ribbon.h"
#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/view.h"
#include "engine/scene/scene_object.h"

namespace velkor {

void Polyline::Collect(const View& view, DrawList& list) {
    if (points.size() < 2 || !material) return;
    const Matrix4& toWorld = inWorldSpace ? Matrix4::Identity : GetTransform().LocalToWorld();
    const int count = static_cast<int>(points.size());
    const auto pointAt = [&](int index) {
        // Neighbours past the ends wrap round in a loop. In an open line they clamp, so an end
        // takes its direction from its single neighbour.
        return toWorld.MultiplyPoint(points[loops ? WrapIndex(index, count) : Clamp(index, 0, count - 1)]);
    };

    Ribbon ribbon(list.Batch(material));
    // A loop visits its first point twice to close: four points give indices 0 to 4, and 4 wraps
    // to 0.
    const int last = loops ? count : count - 1;
    for (int index = 0; index <= last; ++index) {
        const Vector3 point = pointAt(index);
        const Vector3 facing = liesFlat ? GetTransform().Up() : view.Position() - point;
        const Vector3 across = Cross(facing, pointAt(index + 1) - pointAt(index - 1)).Normalized();
        const float along = static_cast<float>(index) / static_cast<float>(last);
        ribbon.LineTo(point, across * (width * 0.5f), along, color.Evaluate(along));
    }
}

}  // namespace velkor
