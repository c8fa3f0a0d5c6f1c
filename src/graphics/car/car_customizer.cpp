/*
 * Writes the chosen pattern, decal and paint into those body materials that use the paint shader.
 * The first Setup searches the bodies for such materials and notes the finish each one came with.
 * Later calls reuse that list, so the looks can be changed again and again and the first finish
 * can still be restored.
 */
#include "graphics/car/car_customizer.h"

#include "data/cars/customization_data.h"
#include "engine/render/assets/texture.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

TexturePtr LoadTexture(const std::string& name) {
    return Service<Resources>().Load<Texture>(name);
}

void ApplyPattern(Material& material, const PatternData* pattern) {
    // Set in both cases, so that a look without a pattern switches off the one before it. The old
    // textures may then stay in the material.
    material.keywords.Set("_PATTERN", pattern != nullptr);
    if (!pattern) return;
    material.Set("_PatternAlbedoTex", LoadTexture(pattern->patternAlbedo));
    material.Set("_PatternNormalTex", LoadTexture(pattern->patternNormal));
    // Tiling goes in x and y, offset in z and w.
    material.Set("_PatternAlbedoTex_ST",
                 Vector4{pattern->tiling.x, pattern->tiling.y, pattern->offset.x, pattern->offset.y});
}

void ApplyDecal(Material& material, const DecalData* decal) {
    material.keywords.Set("_DECAL", decal != nullptr);
    if (!decal) return;
    material.Set("_DecalTint", decal->decalColor);
    material.Set("_DecalTex", LoadTexture(decal->decalAlbedo));
    material.Set("_DecalRoughness", decal->roughness);
    material.Set("_DecalMetallic", decal->metallic);
}

}  // namespace

void CarCustomizer::Setup(const CarLooks& looks) {
    // Has to run before anything is painted below, because it reads the stock finish from the
    // materials themselves. A search after painting would take the paint for the stock finish.
    if (_coats.empty()) FindCoats();
    for (const Coat& coat : _coats) {
        Material& material = coat.renderer->OwnMaterial(coat.material);
        ApplyPattern(material, looks.pattern);
        ApplyDecal(material, looks.decal);
        const PaintData* paint = looks.paint;
        // Each coat falls back to its own stock finish, so bodies that came in different colours
        // get their different colours back.
        const Finish finish = paint ? Finish{paint->color, paint->roughness, paint->metallic} : coat.stock;
        material.Set("_BaseColor", finish.color);
        material.Set("_roughness", finish.roughness);
        material.Set("_metallic", finish.metallic);
    }
}

// Notes a material by its renderer and its slot, so the order of a renderer's materials must not
// change afterwards. Each slot must hold a material.
void CarCustomizer::FindCoats() {
    for (const Ref<MeshDrawable>& renderer : _bodyRenderers) {
        for (std::size_t index = 0; index < renderer->materials.size(); ++index) {
            const Material& material = *renderer->materials[index];
            if (material.shader.name != _paintShader) continue;
            _coats.push_back({renderer,
                              index,
                              {material.GetColor("_BaseColor"), material.GetFloat("_roughness"),
                               material.GetFloat("_metallic")}});
        }
    }
}

}  // namespace velkor
