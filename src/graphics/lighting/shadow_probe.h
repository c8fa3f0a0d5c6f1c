#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/commands/command_buffer.h"
#include "engine/scene/component.h"

namespace velkor {

class Sun;

/// Bakes one shadow map over a box, which is the unit cube under its transform, and publishes it to the
/// shaders. It bakes when enabled and whenever the static shadows gain or lose a participant.
class ShadowProbe : public Component {
public:
    struct Transformation {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;  ///< half sizes
    };

    /// Without a sun nothing is baked. The map is 2^`resolution` texels square.
    explicit ShadowProbe(Sun* sun, int resolution = 10, std::uint32_t cullingMask = ~0u);

    /// A box along the direction that holds the given one. The direction must be oblique to it.
    static Transformation GetBestFitDirectionAlignedBox(const Matrix4& box, Vector3 direction);
    void UpdateShadowProbe();
    const TexturePtr& ShadowMap() const { return _shadowMap; }

    Ref<Sun> sun;
    int resolution;
    std::uint32_t cullingMask;  ///< the layers that cast
    float bias = -0.08f;        ///< m towards the light
    float normalBias = -0.16f;  ///< m

protected:
    void OnEnable() override { EnableShadowProbes(); }
    void OnDisable() override { DisableShadowProbe(); }

private:
    /// Joins the static shadows, which bakes the map at once.
    void EnableShadowProbes();
    /// Leaves them and frees the map.
    void DisableShadowProbe();
    void PrepareShadowBuffer(std::string_view tag, const std::shared_ptr<CommandBuffer>& buffer);
    void LoadShadowBuffer(std::string_view tag, const std::shared_ptr<CommandBuffer>& buffer);
    void RenderShadowBuffer(std::string_view tag, const std::shared_ptr<CommandBuffer>& buffer);
    void UpdateShadowMap();
    void UpdateShadowProjection();
    /// Queues a shadow-caster draw of every mesh on those layers, once for each of its casting materials.
    static void CollectPassOneShot(std::uint32_t layers, CommandBuffer& buffer);
    /// Aims the buffer from the light through the view onto the target, and clears its depth.
    static void PrepareBuffer(const Matrix4& view, const Matrix4& projection, float bias, float normalBias,
                              CommandBuffer& buffer, const TexturePtr& target);

    TexturePtr _shadowMap;
    Matrix4 _shadowCameraProjection;
    Matrix4 _shadowCameraView;
};

}  // namespace velkor
