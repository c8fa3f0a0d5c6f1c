/*
 * Registers the textures and materials that dress a track, after the meshes of the props. Each is
 * registered as a function that makes it, and materials fetch their textures by name when they are
 * made, so the order of registration among them does not matter. The grain texture is shared by
 * the land and the road surface, and the sheet of signs by the sign and banner materials.
 */
#include "art/world/scenery_assets.h"

#include "art/kit/noise.h"
#include "art/kit/painter.h"
#include "art/world/props/props.h"
#include "art/world/props/signs.h"
#include "engine/render/assets/material.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

TexturePtr LoadTexture(std::string name) {
    return Service<Resources>().Load<Texture>(std::move(name));
}

/// Red is fine grit and green is patches, both about a half.
TexturePtr PaintGrain() {
    constexpr int Size = 256;
    const auto grain = [](Vector2 uv) {
        // Scaling by the size gives every pixel a cell of its own. Red then takes 0.55 of this
        // grit and 0.45 of the smoother noise: 1.0 and 0.5 make 0.775.
        const float grit = noise::Cell(FloorToInt(uv.x * Size), FloorToInt(uv.y * Size));
        return Color{Lerp(grit, noise::Fractal(uv * 48.0f, 2, 1, 48), 0.45f),
                     noise::Fractal(uv * 5.0f, 4, 2, 5), 0.0f};
    };
    return Painter(Size, Size).Wash(grain).Build({Filter::MipmappedCoarsely, true});
}

TexturePtr PaintWindows() {
    constexpr int Windows = 16, Pitch = 16;
    Painter wall(Windows * Pitch, Windows * Pitch, Color::Hex(0x34386A));
    for (int floor = 0; floor < Windows; ++floor) {
        for (int column = 0; column < Windows; ++column) {
            // Four neighbours on a floor share part of the draw, so lit windows cluster. With a
            // shared value of 0.9 a window needs more than 0.27 of its own, and with 0.1 more than
            // 0.8.
            const bool isLit =
                noise::Cell(column, floor) * 0.6f + noise::Cell(column / 4, floor, 1) * 0.4f > 0.52f;
            const Color light = Color::Hex(noise::Cell(column / 3, floor, 2) < 0.75f ? 0xFFD98A : 0x9FE4FF);
            // A window is 10 by 8 pixels with equal margins on opposite sides, so the spacing
            // stays even where the picture repeats.
            wall.Rectangle({column * Pitch + 3.0f, floor * Pitch + 4.0f, Pitch - 6.0f, Pitch - 8.0f},
                           isLit ? light : Color::Hex(0x272A54));
        }
    }
    return wall.Build({Filter::Mipmapped, true});
}

// Changes the material it is given and hands back the same one, so do not pass one that is in use
// elsewhere.
MaterialPtr WithKeyword(MaterialPtr material, std::string_view keyword) {
    material->keywords.Set(keyword);
    return material;
}

MaterialPtr LandMaterial() {
    auto land = std::make_shared<Material>(
        Shader{.name = "land", .queue = queues::Ground + 1, .castsShadows = false});
    land->Set("_Grain", LoadTexture("scenery/grain"));
    return land;
}

MaterialPtr BannerMaterial() {
    MaterialPtr banners = materials::Lit(Color::White, LoadTexture("scenery/signs"));
    // Swaps the shader and keeps what materials::Lit has set up.
    banners->shader.name = "bent";
    banners->Set("_RepeatLength", 22.0f);
    return banners;
}

MaterialPtr HaloMaterial(Color color) {
    auto halo = std::make_shared<Material>(Shader::Blended("halo", Blend::Additive));
    halo->Set("_BaseColor", color);
    return halo;
}

}  // namespace

void RegisterSceneryAssets() {
    Resources& resources = Service<Resources>();
    // The grain texture stands for the whole set here, so it must stay registered under this name
    // for a second call to be recognised.
    if (resources.Has<Texture>("scenery/grain")) return;
    props::RegisterNature(resources);
    props::RegisterTrackside(resources);
    props::RegisterLandmarks(resources);

    resources.Register<Texture>("scenery/grain", PaintGrain);
    resources.Register<Texture>("scenery/signs", signs::PaintSheet);
    resources.Register<Material>("scenery/plain", [] { return materials::Lit(); });
    resources.Register<Material>("scenery/varied", [] { return WithKeyword(materials::Lit(), "_VARIED"); });
    // A texture has this name too; the type given to Register tells them apart.
    resources.Register<Material>("scenery/signs",
                                 [] { return materials::Lit(Color::White, LoadTexture("scenery/signs")); });
    resources.Register<Material>("scenery/windows",
                                 [] { return materials::Lit(Color::White, PaintWindows()); });
    resources.Register<Material>("scenery/banners", BannerMaterial);
    resources.Register<Material>("scenery/land", LandMaterial);
    resources.Register<Material>("scenery/halo", [] { return HaloMaterial(Color::Hex(0xFFE9C0, 0.9f)); });
}

}  // namespace velkor
