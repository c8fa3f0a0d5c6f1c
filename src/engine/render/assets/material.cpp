/*
 * Builds the standard materials on one helper, which sets the colour and texture that they share;
 * what differs is the shader and any further values.
 */
#include "engine/render/assets/material.h"

namespace velkor::materials {
namespace {

MaterialPtr Standard(Shader shader, Color color, TexturePtr texture) {
    auto material = std::make_shared<Material>(std::move(shader));
    material->Set("_BaseColor", color);
    // Tested before the move below, which would leave the pointer null and the keyword off.
    material->keywords.Set("_BASEMAP", texture != nullptr);
    if (texture) material->Set("_BaseMap", std::move(texture));
    return material;
}

}  // namespace

MaterialPtr Lit(Color color, TexturePtr texture) {
    return Standard({"lit"}, color, std::move(texture));
}

MaterialPtr Glossy(Color color, float roughness, float metallic, TexturePtr texture) {
    MaterialPtr material = Standard({"glossy"}, color, std::move(texture));
    material->Set("_roughness", roughness);
    material->Set("_metallic", metallic);
    return material;
}

MaterialPtr Unlit(Color color, TexturePtr texture, Blend blend, int blendedQueue) {
    // An opaque material keeps the default queue, so `blendedQueue` counts only for the other
    // kinds.
    Shader shader = blend == Blend::Opaque ? Shader{"unlit"} : Shader::Blended("unlit", blend, blendedQueue);
    return Standard(std::move(shader), color, std::move(texture));
}

}  // namespace velkor::materials
