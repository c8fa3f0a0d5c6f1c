#pragma once

#include <memory>

#include "engine/render/assets/property_block.h"
#include "engine/render/assets/shader.h"

namespace velkor {

/// How a surface looks: a shader with its keywords and values. Copy one to vary it.
struct Material : PropertyBlock {
    explicit Material(Shader shader) : shader(std::move(shader)) {}

    Shader shader;
    Keywords keywords;
};

using MaterialPtr = std::shared_ptr<Material>;

/// The standard materials. Each multiplies the vertex colour by "_BaseColor" and, if given, by "_BaseMap".
namespace materials {

/// Lit by the sun and the sky, and fogged. Where a vertex's `extra.x` is 1, it glows instead. With the
/// keyword "_SHADOWED" it receives the static shadows, at the price of a texture read for each pixel.
MaterialPtr Lit(Color color = {1, 1, 1, 1}, TexturePtr texture = nullptr);
/// The same with a highlight and the sky's reflection; "_roughness" and "_metallic" run from 0 to 1.
MaterialPtr Glossy(Color color, float roughness, float metallic, TexturePtr texture = nullptr);
/// Fogged but not lit. Blended kinds suit particles, trails and, in the decal queue, marks on the ground.
MaterialPtr Unlit(Color color = {1, 1, 1, 1}, TexturePtr texture = nullptr, Blend blend = Blend::Opaque,
                  int blendedQueue = queues::Transparent);

}  // namespace materials
}  // namespace velkor
