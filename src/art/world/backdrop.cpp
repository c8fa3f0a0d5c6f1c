/*
 * Builds the distant scenery round a track: two rings of ridges, a strip of ground below them, and
 * clouds. AddBackdrop gathers the ground and ridges in one mesh and the clouds in another, with
 * vertices placed by direction from the eye through Towards. The seaward direction flattens the
 * ridges and turns the ground to sea. The clouds take their pictures from a sheet that PaintClouds
 * draws with four shapes in rows, and BuildClouds must cut it up the same way. PaintSkyCube stands
 * apart and paints the theme's sky and ground into a cube map.
 */
#include "art/world/backdrop.h"

#include "art/kit/noise.h"
#include "art/kit/painter.h"
#include "engine/core/random.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"

namespace velkor {
namespace {

// The shaders take these meshes as directions from the eye. The radius only keeps them from being culled.
constexpr float Radius = 5000.0f;
// AddFarGround divides this by 5, so keep it a multiple of 5.
constexpr int RingSteps = 160;
// Rows in the cloud sheet. As the number is even, the low clouds in BuildClouds use rows 0 and 2
// and the high ones rows 1 and 3.
constexpr int CloudShapes = 4;
constexpr Color OpenSea = Color::Hex(0x0E7FD0, 0.5f);

/// `turn` is 0 to 1 round the horizon, and `rise` the tangent of the angle above it.
Vector3 Towards(float turn, float rise) {
    return Vector3{std::sin(turn * 2.0f * Pi), rise, std::cos(turn * 2.0f * Pi)} * Radius;
}

// One turn covers exactly one period of the noise, so that the ring closes without a step. For
// ordinary hills a noise of 0.5 gives a rise of 0.105 in ring 0 and 0.165 in ring 1, which
// therefore shows above it.
float RidgeRise(Skyline skyline, int ring, float turn) {
    const int period = ring == 0 ? 14 : 10;
    const float hills = noise::Fractal({turn * period, 0.5f}, 4, 11 + ring, period);
    if (skyline == Skyline::Mesas) {
        // Squeezes a narrow band of noise into a steep slope: below 0.48 there is no plateau, from
        // 0.55 on a full one.
        const float plateau = SmoothStep(0.0f, 1.0f, InverseLerp(0.48f, 0.55f, hills));
        return ring == 0 ? 0.03f + 0.03f * hills + 0.06f * plateau : 0.06f + 0.07f * hills + 0.04f * plateau;
    }
    return ring == 0 ? 0.02f + 0.17f * hills : 0.05f + 0.34f * hills * hills + 0.06f * hills;
}

void AddRidge(Geometry& geometry, const SceneryTheme& theme, int ring, Vector2 seaward) {
    const Color color = theme.ridges[ring];
    const bool isTowers = theme.skyline == Skyline::Towers && ring == 0;
    for (int step = 0; step < RingSteps; ++step) {
        const auto vertex = [&](int corner, bool isTop) {
            const float turn = static_cast<float>(step + corner) / RingSteps;
            // The height factor, from the cosine to seaward. Ring 0 is flat at 0.62, about 52
            // degrees off, and at full height at 0, square to it; ring 1 is flat from 0.42, so its
            // gap is wider. A zero `seaward` gives 0 all round, hence no gap.
            const float inland = SmoothStep(
                0.0f, 1.0f,
                InverseLerp(0.62f - 0.2f * ring, 0.0f, Dot(Towards(turn, 0.0f).Xz(), seaward) / Radius));
            // A tower takes its height from the step, not the corner, so both its top corners are
            // level and the roof is flat.
            const float rise = isTowers ? 0.03f + 0.13f * Square(noise::Cell(step, 0, 5))
                                        : RidgeRise(theme.skyline, ring, turn);
            // Haze gathers at the foot.
            return Vertex{Towards(turn, isTop ? rise * inland : 0.0f),
                          {},
                          {},
                          color.WithAlpha(color.a * (isTop ? 1.0f : 0.6f)),
                          {2.0f - ring}};
        };
        geometry.AddQuad(vertex(0, true), vertex(1, true), vertex(1, false), vertex(0, false));
    }
}

void AddFarGround(Geometry& geometry, const SceneryTheme& theme, Vector2 seaward) {
    constexpr int Steps = RingSteps / 5;
    for (int step = 0; step < Steps; ++step) {
        const auto vertex = [&](int corner, float rise) {
            const Vector3 direction = Towards(static_cast<float>(step + corner) / Steps, rise);
            const Color land = theme.ridges[0].WithAlpha(theme.ridges[0].a * 0.6f);
            return Vertex{
                direction, {}, {}, Lerp(land, OpenSea, Dot(direction.Xz(), seaward) / Radius * 4.0f), {2.0f}};
        };
        geometry.AddQuad(vertex(0, 0.0f), vertex(1, 0.0f), vertex(1, -0.5f), vertex(0, -0.5f));
    }
}

/// Heaps of puffs on a flat base, one above the other.
TexturePtr PaintClouds(const SceneryTheme& theme) {
    constexpr float Width = 384.0f, Height = 128.0f, Base = Height - 14.0f;
    const auto [shade, lit] = theme.clouds;
    Painter sheet(Width, Height * CloudShapes, lit.WithAlpha(0.0f));
    Random random(7);
    for (int shape = 0; shape < CloudShapes; ++shape) {
        // Each shape gets a canvas of its own, so that its base can be cut before it goes into its
        // row of the sheet.
        Painter cloud(Width, Height, lit.WithAlpha(0.0f));
        for (int layer = 0; layer < 3; ++layer) {
            // Later layers have more and smaller puffs, and sit lower, wider and darker: 5, 7 and
            // 9 of them.
            const int puffs = 5 + layer * 2;
            for (int puff = 0; puff < puffs; ++puff) {
                // Gives each puff its own slot from -1 to 1 and moves it a little within. The
                // first of five lands between -0.86 and -0.74.
                const float across = (puff + random.Range(0.35f, 0.65f)) / puffs * 2.0f - 1.0f;
                const float radius =
                    (1.0f - 0.5f * std::abs(across)) * random.Range(34.0f, 48.0f) * (1.0f - 0.12f * layer);
                const Vector2 center{Width / 2 + across * (100.0f + 24.0f * layer),
                                     Base - radius * (1.15f - 0.38f * layer)};
                cloud.Disc(center, radius, Lerp(lit, shade, 0.16f * layer).WithAlpha(1.0f), 2.5f);
            }
        }
        Image image = cloud.GetImage();
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color color = image.At(x, y).ToColor();
                // Cuts the base flat, fading from row 107 to row 119. The theme's alpha comes in
                // here because the discs are painted opaque; otherwise overlapping puffs would
                // show through each other.
                const float alpha = color.a * lit.a * InverseLerp(Base + 5.0f, Base - 7.0f, y);
                image.At(x, y) =
                    Pixel::From(Lerp(color, shade, Square(InverseLerp(40.0f, Base, y))).WithAlpha(alpha));
            }
        }
        sheet.Stamp(image, 0, static_cast<int>(Height) * shape);
    }
    return sheet.Build({Filter::Linear});
}

MeshPtr BuildClouds(const SceneryTheme& theme) {
    Geometry geometry;
    Random random(3);
    // Low suns go with long, flat clouds.
    const float flatness = Lerp(0.45f, 1.0f, InverseLerp(10.0f, 40.0f, theme.sunAngles.x));
    for (int cloud = 0; cloud < theme.cloudCount; ++cloud) {
        // One cloud to each equal slice of the horizon, shifted by up to 0.7 of it, so that they
        // never bunch up.
        const float turn = (cloud + random.Range(0.0f, 0.7f)) / theme.cloudCount;
        const float rise = cloud % 2 == 0 ? random.Range(0.14f, 0.2f) : random.Range(0.25f, 0.42f);
        const float halfWidth =
            (0.07f + rise * 0.42f) * random.Range(0.8f, 1.2f) * Radius / std::sqrt(flatness);
        const Vector3 foot = Towards(turn, rise);
        // Level and square to the view, so the quad faces the eye. `foot` is the middle of its
        // lower edge.
        const Vector3 right = Cross(Vector3::Up, foot).Normalized() * halfWidth;
        const Vector3 up = Vector3::Up * (halfWidth * 0.6f * flatness);
        const float top = static_cast<float>(cloud % CloudShapes) / CloudShapes;
        const Color color = Color::White.WithAlpha(Lerp(0.7f, 1.0f, rise / 0.25f));
        const auto corner = [&](float u, float v) {
            return Vertex{
                foot + right * (2.0f * u - 1.0f) + up * (1.0f - v), {}, {u, top + v / CloudShapes}, color};
        };
        geometry.AddQuad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    }
    return std::make_shared<Mesh>(std::move(geometry));
}

}  // namespace

void AddBackdrop(SceneObject& parent, const SceneryTheme& theme, Vector2 seaward) {
    Geometry horizon;
    AddFarGround(horizon, theme, seaward);
    AddRidge(horizon, theme, 0, seaward);
    AddRidge(horizon, theme, 1, seaward);
    // The horizon is queued just before the sky and the clouds just after it.
    CreateMeshObject("Horizon", &parent, std::make_shared<Mesh>(std::move(horizon)),
                     std::make_shared<Material>(
                         Shader{.name = "backdrop", .queue = queues::Sky - 1, .castsShadows = false}));

    auto clouds = std::make_shared<Material>(Shader::Blended("backdrop", Blend::Alpha, queues::Sky + 1));
    clouds->keywords.Set("_BASEMAP");
    clouds->Set("_BaseMap", PaintClouds(theme));
    CreateMeshObject("Clouds", &parent, BuildClouds(theme), clouds);
}

TexturePtr PaintSkyCube(const SceneryTheme& theme) {
    return PaintCube(32, [&](Vector3 direction) {
        // The fourth power keeps the horizon's colour low: at a height of 0.5 only about 6% of it
        // is left.
        const Color sky =
            Lerp(theme.sky.zenith, theme.sky.horizon, std::pow(1.0f - Clamp01(direction.y), 4.0f));
        const Color ground = Lerp(theme.land[0].Shaded(0.6f), theme.asphalt, -direction.y * 4.0f);
        // Ground and sky blend just above the horizon, between heights 0 and 0.08.
        return Lerp(ground, sky, InverseLerp(0.0f, 0.08f, direction.y));
    });
}

}  // namespace velkor
