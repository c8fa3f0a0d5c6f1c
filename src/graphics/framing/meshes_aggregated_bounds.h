#pragma once

#include <array>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/scene/component.h"

namespace velkor {

class MeshDrawable;

/// One box round some of an object's meshes, by which cameras frame it. Without any, it is a car's size.
class MeshesAggregatedBounds final : public Component {
public:
    /// The top face and then the bottom one, each in loop order.
    using Corners = std::array<Vector3, 8>;

    /// The object's own, or else a new one.
    static MeshesAggregatedBounds& Of(SceneObject& object);
    static Corners GetBoundingPoints(Vector3 translation, Quaternion rotation, Vector3 scale,
                                     Vector3 halfSize);

    Corners GetWorldPoints() const;
    /// Measures `drawables` as they stand now.
    void CacheBoundsInLocalSpace();

    std::vector<Ref<MeshDrawable>> drawables;

private:
    Bounds _bounds = Bounds::Around({0.0f, 0.5f, 0.0f}, {0.75f, 0.5f, 1.5f});  ///< m, at a scale of 1
};

}  // namespace velkor
