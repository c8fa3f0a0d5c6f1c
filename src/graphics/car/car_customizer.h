#pragma once

#include <vector>

#include "engine/render/assets/material.h"
#include "engine/scene/component.h"

namespace velkor {

class MeshDrawable;
struct DecalData;
struct PaintData;
struct PatternData;

/// What a player has chosen for a car's body. Each may be absent.
struct CarLooks {
    const PatternData* pattern = nullptr;
    const DecalData* decal = nullptr;
    const PaintData* paint = nullptr;
};

/// Puts a paint, a pattern and a decal on a car's body. Their textures are resources.
class CarCustomizer final : public Component {
public:
    /// Of the bodies' materials, those with the named shader take the looks.
    CarCustomizer(std::vector<Ref<MeshDrawable>> bodyRenderers, std::string paintShader)
        : _bodyRenderers(std::move(bodyRenderers)), _paintShader(std::move(paintShader)) {}

    /// Without a paint the body gets its own colour back.
    void Setup(const CarLooks& looks);

private:
    struct Finish {
        Color color;
        float roughness;
        float metallic;
    };
    struct Coat {
        Ref<MeshDrawable> renderer;
        std::size_t material;
        Finish stock;
    };

    void FindCoats();

    std::vector<Ref<MeshDrawable>> _bodyRenderers;
    std::string _paintShader;
    std::vector<Coat> _coats;
};

}  // namespace velkor
