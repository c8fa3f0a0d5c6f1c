/*
 * Collects the geometry of an indoor set and turns it into scene objects, with helpers for the key
 * light, the camera and a burst of sparks. The constructor lays down floor and wall; later calls
 * add solid shapes, soft light, shade and boards to separate buffers, one for each material. Light
 * and shade are meshes whose vertex colours fade out, laid a hair's breadth in front of the
 * surface they seem to fall on. Build reads the buffers as they are at that moment, so it has to
 * be the last call.
 */
#include "art/showroom/stage.h"

#include "art/kit/painter.h"
#include "art/world/props/signs.h"
#include "engine/audio/audio_object.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/render/scene/sun.h"
#include "engine/scene/scene_object.h"

namespace velkor::showroom {
namespace {

constexpr float HalfWidth = 36.0f;    // m
constexpr float WallHeight = 18.0f;   // m
constexpr float FloorFront = -24.0f;  // m
constexpr float PanelWidth = 2.0f;    // m
// Metres sideways per metre of height, the tangent of ten degrees: the top of the wall, 18 m up,
// is shifted by about 3.2 m.
constexpr float Lean = 0.176f;        // the interface's ten degrees
constexpr float Hair = 0.02f;         // m between surfaces that must not flicker
constexpr int RoundSides = 64;

Vertex At(Vector3 position, Color color) {
    return {position, Vector3::Up, {}, color};
}

/// From one colour along the edge a-b to another along the same edge moved by `across`.
void AddFade(Geometry& geometry, Vector3 a, Vector3 b, Vector3 across, Color from, Color to) {
    geometry.AddQuad(At(a + across, to), At(b + across, to), At(b, from), At(a, from));
}

// Fades to both sides of the edge a-b in two strips, steep at first and then shallow, which looks
// more like a glow than one even slope. LightLine passes an alpha of 0.4 and a width of 0.7 m: the
// alpha is down to 0.12 at 0.21 m and reaches 0 at 0.7 m.
void AddHalo(Geometry& geometry, Vector3 a, Vector3 b, Vector3 across, Color color) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 knee = across * (0.3f * side);
        const Color faint = color.WithAlpha(color.a * 0.3f);
        AddFade(geometry, a, b, knee, color, faint);
        AddFade(geometry, a + knee, b + knee, across * side - knee, faint, color.WithAlpha(0.0f));
    }
}

/// An ellipse with these two radii, which fades towards its edge.
void AddBlot(Geometry& geometry, Vector3 center, Vector3 u, Vector3 v, Color color) {
    constexpr int Sides = 24, Rings = 5;
    const auto corner = [&](int ring, int side) {
        const float reach = static_cast<float>(ring) / Rings;
        const float angle = 2.0f * Pi * static_cast<float>(side) / Sides;
        // Half a cosine wave: 1 in the centre, 0.5 halfway out and 0 at the rim, level at both
        // ends so that no edge shows. In ring 0 the inner corners all fall on the centre, and the
        // quads shrink to triangles.
        const float strength = 0.5f + 0.5f * std::cos(Pi * reach);
        return At(center + (u * std::cos(angle) + v * std::sin(angle)) * reach,
                  color.WithAlpha(color.a * strength));
    };
    for (int ring = 0; ring < Rings; ++ring) {
        for (int side = 0; side < Sides; ++side)
            geometry.AddQuad(corner(ring, side), corner(ring, side + 1), corner(ring + 1, side + 1),
                             corner(ring + 1, side));
    }
}

}  // namespace

Stage::Stage(const Look& look) : _look(look) {
    // Runs in the body because it reads the look and writes to the shell and the solids, which
    // must be constructed by then.
    AddShell();
}

void Stage::AddShell() {
    const float z = _look.wallDistance;
    const auto floor = [&](float x, float depth, float tone) {
        // Brightest at the origin, where the factor is 1. It falls to about 0.63 at 8.4 m, the
        // root of 70, and levels off at 0.42.
        const float light = 0.42f + 0.58f * std::exp(-(x * x + depth * depth) / 70.0f);
        return At({x, 0.0f, depth}, _look.floor.Shaded(light * tone));
    };
    const auto wall = [&](float x, float y, float tone) {
        // The brightest spot of the wall is 2 m up at x = 0, and the light reaches further
        // sideways than upwards. It is worked out from x before the lean is added.
        const float light = 0.4f + 0.6f * std::exp(-(x * x / 160.0f + (y - 2.0f) * (y - 2.0f) / 30.0f));
        return At({x + y * Lean, y, z}, _look.wall.Shaded(light * tone));
    };
    int column = 0;
    for (float x = -HalfWidth; x < HalfWidth; x += PanelWidth, ++column) {
        const float right = x + PanelWidth;
        int row = 0;
        // Moves in whole panels, so the floor may run past FloorFront: from a wall at 7 m the last
        // panel ends at -25.
        for (float far = z; far > FloorFront; far -= PanelWidth, ++row) {
            // The tone is the same at all four corners of a panel, while the light depends on
            // position alone. Neighbours therefore differ by their tone and not by a jump in the
            // light.
            const float tone = (row + column) % 2 ? 1.0f : 0.93f;
            const float near = far - PanelWidth;
            _shell.AddQuad(floor(x, far, tone), floor(right, far, tone), floor(right, near, tone),
                           floor(x, near, tone));
        }
        const float tone = column % 2 ? 1.0f : 0.88f;
        for (float y = 0.0f; y < WallHeight; y += PanelWidth) {
            const float top = y + PanelWidth;
            _shell.AddQuad(wall(x, top, tone), wall(right, top, tone), wall(right, y, tone),
                           wall(x, y, tone));
        }
    }
    // A dark skirting, 0.2 m high, that covers the join between wall and floor.
    solids.Paint(_look.wall.Shaded(0.3f)).Box({0.0f, 0.1f, z - 0.05f}, {2.0f * HalfWidth, 0.2f, 0.1f});
}

// Here x is where the line of the tube would meet the floor, so a tube that starts higher up
// begins further to the right.
void Stage::LightBar(float x, float bottom, float top, Color color) {
    const float z = _look.wallDistance - Hair;
    const Vector3 from{x + bottom * Lean, bottom, z}, to{x + top * Lean, top, z};
    solids.Paint(Lerp(color, Color::White, 0.55f), 1.0f).Beam(from, to, 0.09f);
    // Two halos lie over each other, a narrow bright one and a wide faint one. They overshoot the
    // tube's ends by 21 and 54 percent of its half-length.
    for (const float reach : {0.35f, 0.9f}) {
        const Vector3 along = (to - from) * 0.5f;
        AddBlot(_light, from + along, along * (1.0f + 0.6f * reach), Vector3::Right * reach,
                color.WithAlpha(0.35f));
    }
    // A reflection runs from the lamp's foot towards the viewer.
    const Vector3 towardsEye = (Vector3{0.0f, 0.0f, FloorFront * 0.5f} - Vector3{x, 0.0f, z}) * 0.4f;
    AddBlot(_light, Vector3{x, Hair, z} + towardsEye * 0.45f, towardsEye * 0.7f, Vector3::Right * 0.4f,
            color.WithAlpha(0.3f));
}

void Stage::LightLine(float height, Color color) {
    const Vector3 left{-HalfWidth, height, _look.wallDistance - Hair}, right{HalfWidth, height, left.z};
    solids.Paint(Lerp(color, Color::White, 0.35f), 1.0f).Beam(left, right, 0.06f);
    AddHalo(_light, left, right, Vector3::Up * 0.7f, color.WithAlpha(0.4f));
}

// Turns five outlines, from the foot up the side and in to the centre. Each begins where the last
// one ended, so the surface has no gaps. The height must exceed 0.07 m and the radius 0.3 m, or
// the outlines fold back on themselves.
void Stage::Platform(Vector3 foot, float radius, float height, Color rim) {
    const auto turn = [&](Color color, float glow, std::initializer_list<Vector2> outline) {
        solids.Paint(color, glow).Lathe(outline, RoundSides);
    };
    const float lip = height - 0.07f;
    solids.Place(foot);
    turn(_look.wall.Shaded(0.85f), 0.0f, {{radius, 0.0f}, {radius, lip}});
    turn(rim, 1.0f, {{radius, lip}, {radius, lip + 0.045f}});
    turn(_look.floor.Shaded(0.7f), 0.0f,
         {{radius, lip + 0.045f}, {radius - 0.03f, height}, {radius - 0.22f, height}});
    turn(rim.Shaded(0.8f), 1.0f, {{radius - 0.22f, height}, {radius - 0.3f, height}});
    turn(_look.floor.Shaded(1.05f), 0.0f, {{radius - 0.3f, height}, {0.0f, height}});
    // Back to the set's own origin; otherwise solids added later would be shifted by foot.
    solids.Place();
    Pool(foot, Vector2::One * radius * 1.6f, rim.WithAlpha(0.55f));
}

void Stage::Pool(Vector3 center, Vector2 radii, Color color) {
    AddBlot(_light, center + Vector3::Up * Hair, Vector3::Right * radii.x, Vector3::Forward * radii.y, color);
}

void Stage::Wash(Vector2 center, Vector2 radii, Color color) {
    AddBlot(_light, {center.x, center.y, _look.wallDistance - Hair}, Vector3::Right * radii.x,
            Vector3::Up * radii.y, color);
}

void Stage::Shadow(Vector3 center, Vector2 radii) {
    AddBlot(_shade, center + Vector3::Up * Hair, Vector3::Right * radii.x, Vector3::Forward * radii.y,
            Color::Black.WithAlpha(0.8f));
}

// A flat sheet and not a cone: it starts as a point at the lamp and widens along x to radius on
// either side of the target. The strength is 0 at both side edges, and along the middle it drops
// from 1 to 0.15.
void Stage::Shaft(Vector3 lamp, Vector3 target, float radius, Color color) {
    constexpr int Slices = 12, Steps = 4;
    const auto corner = [&](int slice, int step) {
        const float across = 2.0f * static_cast<float>(slice) / Slices - 1.0f;
        const float along = static_cast<float>(step) / Steps;
        const float strength = (0.5f + 0.5f * std::cos(Pi * across)) * (1.0f - 0.85f * along);
        return At(Lerp(lamp, target + Vector3::Right * (radius * across), along),
                  color.WithAlpha(color.a * strength));
    };
    for (int slice = 0; slice < Slices; ++slice) {
        for (int step = 0; step < Steps; ++step)
            _light.AddQuad(corner(slice, step), corner(slice + 1, step), corner(slice + 1, step + 1),
                           corner(slice, step + 1));
    }
}

void Stage::Board(int sponsor, Vector2 center, float width) {
    const Vector3 middle{center.x, center.y, _look.wallDistance - 0.15f};
    // The half-height is an eighth of the width, so a board 3.2 m wide is 0.8 m high.
    const Vector3 right = Vector3::Right * (width / 2.0f), up = Vector3::Up * (width / 8.0f);
    const Rect picture = signs::Sponsor(sponsor % signs::SponsorCount);
    _boards.Quad(middle - right + up, middle + right + up, middle + right - up, middle - right - up,
                 picture.Min(), picture.Max());
    // The backing is 0.1 m deep, and its front lies 0.02 m behind the picture. It stands out by
    // 0.06 m on each side as a frame.
    solids.Paint(_look.wall.Shaded(0.3f))
        .Box(middle + Vector3::Forward * 0.07f, {width + 0.12f, width / 4.0f + 0.12f, 0.1f});
}

void Stage::Build() const {
    SceneObject& root = SceneObject::Create("Stage");
    const auto add = [&](const char* name, const Geometry& geometry, MaterialPtr material) {
        // A buffer that was never filled makes no object; a set without boards or shadows has
        // fewer draw calls.
        if (!geometry.vertices.empty())
            CreateMeshObject(name, &root, std::make_shared<Mesh>(geometry), std::move(material));
    };
    add("Solids", solids.GetGeometry(), materials::Lit());
    add("Boards", _boards.GetGeometry(), materials::Unlit(Color::White.Shaded(0.8f), signs::PaintSheet()));
    add("Shell", _shell, materials::Unlit());
    // Additive light gives the same sum in any order, so overlapping patches need no sorting. The
    // shade has to come after it, in the next queue, or the light would brighten the shadows
    // again.
    add("Light", _light, materials::Unlit(Color::White, nullptr, Blend::Additive, queues::Decal - 2));
    add("Shade", _shade, materials::Unlit(Color::White, nullptr, Blend::Alpha, queues::Decal - 1));
    AddStudioLight();
}

// Lights what has a lit material, while the painted shell stays as it is. The fog starts at 200 m,
// beyond the 100 m far plane that AddCamera sets.
void AddStudioLight() {
    Sun& sun = SceneObject::Create("Key light").AddComponent<Sun>();
    sun.GetTransform().SetEulerAngles({52.0f, 35.0f, 0.0f});
    sun.color = Color::Hex(0xFFF6EA);
    sun.intensity = 0.8f;
    sun.sky = {.zenith = Color::Hex(0xDCE8FA),
               .horizon = Color::Hex(0x4F76B0),
               .glow = Color::Hex(0xFFFFFF, 0.5f),
               .skyLight = Color::Hex(0xA5B8D8),
               .groundLight = Color::Hex(0x56688A),
               .fogStart = 200.0f,
               .fogEnd = 1000.0f};
}

Camera& AddCamera(const char* tag, Vector3 position, Vector3 degrees, float fieldOfView) {
    SceneObject& object = SceneObject::Create(tag);
    object.SetTag(tag);
    object.GetTransform().SetPose(position, Quaternion::Euler(degrees));
    object.AddComponent<AudioObjectListener>();
    Camera& camera = object.AddComponent<Camera>();
    camera.showsSky = false;
    camera.fieldOfView = fieldOfView;
    camera.nearClip = 1.0f;
    camera.farClip = 100.0f;
    return camera;
}

ParticleEmitter& AddSparkFountain(Vector3 position, Color color) {
    SceneObject& object = SceneObject::Create("Sparks");
    // Pitched by -90 degrees so that the sparks leave upwards.
    object.GetTransform().SetPose(position, Quaternion::Euler({-90.0f, 0.0f, 0.0f}));
    const TexturePtr dot =
        Painter(32, 32, Color::White.WithAlpha(0.0f)).Disc({16, 16}, 10.0f, Color::White, 10.0f).Build();
    // The burst of 80 and 0.8 s at 200 a second make 240 sparks, which fits within the limit of
    // 256. Raise the limit along with either of them.
    return object.AddComponent<ParticleEmitter>(ParticleSettings{
        .material = materials::Unlit(Color::White, dot, Blend::Additive),
        .facing = ParticleFacing::Velocity,
        .streakSeconds = 0.05f,
        .loops = false,
        .duration = 0.8f,
        .burst = 80,
        .ratePerSecond = 200.0f,
        .maxParticles = 256,
        .ringRadius = {2.6f, 3.0f},
        .coneDegrees = 8.0f,
        .lifetime = {0.6f, 1.3f},
        .speed = {2.0f, 6.0f},
        .size = {0.02f, 0.05f},
        .startColor = {{{0.0f, color}, {1.0f, color.Shaded(0.6f)}}},
        .colorOverLifetime = {{{0.5f, Color::White}, {1.0f, Color::White.WithAlpha(0.0f)}}},
        .acceleration = {0.0f, -2.0f, 0.0f},
    });
}

}  // namespace velkor::showroom
