#pragma once

#include <vector>

#include "engine/render/assets/instances.h"
#include "engine/render/scene/mesh_drawable.h"

namespace velkor {

/// Draws many motionless drawables of one mesh and material in one call. It does no work for them in a
/// frame unless one has been switched on or off or had its properties edited.
class InstancedGroup : public Drawable {
public:
    /// Up to three properties of the members reach the shader, as `aInstance0` to `aInstance2`.
    explicit InstancedGroup(std::vector<PropertyId> instanceProperties = {})
        : _instanceProperties(std::move(instanceProperties)) {}

    /// The member stops drawing itself. The first one gives the group its mesh and material.
    void Add(MeshDrawable& member);
    /// To be called after moving members.
    void Invalidate() { _isStale = true; }

    void Collect(const View& view, DrawList& list) override;

    float cullDistance = Infinity;  ///< m

private:
    void Rebuild();

    std::vector<PropertyId> _instanceProperties;
    std::vector<Ref<MeshDrawable>> _members;
    MeshPtr _mesh;
    MaterialPtr _material;
    InstancesPtr _instances = std::make_shared<Instances>();
    Bounds _bounds;
    bool _isStale = false;
};

}  // namespace velkor
