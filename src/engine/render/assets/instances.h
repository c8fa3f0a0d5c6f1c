#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/assets/gpu_asset.h"

namespace velkor {

struct Instance {
    Matrix4 transform;
    std::array<Vector4, 3> values;  ///< `aInstance0` to `aInstance2` in a shader
};

/// The copies of a mesh that one draw call makes.
class Instances : public GpuAsset {
public:
    std::span<const Instance> All() const { return _instances; }
    std::vector<Instance>& Edit() {
        MarkChanged();
        return _instances;
    }

private:
    std::vector<Instance> _instances;
};

using InstancesPtr = std::shared_ptr<Instances>;

}  // namespace velkor
