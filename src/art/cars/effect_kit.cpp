/*
 * Paints small alpha masks in code, wraps them in shared materials and gives out particle settings
 * that draw with them. The mask functions give an alpha for a place measured from the picture's
 * middle, and the constructor of Materials pairs each resulting texture with a colour, a blend and
 * a queue. Halo, Sparks and Arcs fetch their material through Shared, so they need a current world
 * when they are called.
 */
#include "art/cars/effect_kit.h"

#include "art/kit/noise.h"
#include "art/kit/painter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace velkor::effect_kit {
namespace {

/// White, with the alpha that the function gives for places from -1 to 1.
TexturePtr Mask(const std::function<float(Vector2)>& alphaAt) {
    // The colour stays white even where alpha is zero, so filtering between texels changes only
    // the coverage. Corners lie about 1.41 from the middle, which functions of the distance must
    // allow for.
    return Painter(64, 64, Color::White.WithAlpha(0.0f))
        .Wash([&](Vector2 uv) { return Color::White.WithAlpha(Clamp01(alphaAt(uv * 2.0f - Vector2::One))); })
        .Build({Filter::Linear});
}

MaterialPtr OnGround(Color color, TexturePtr mask, int queue) {
    MaterialPtr material = materials::Unlit(color, std::move(mask), Blend::Alpha, queue);
    material->shader.onSurface = true;
    return material;
}

float Puff(Vector2 place) {
    return SmoothStep(1.0f, 0.0f, place.Length()) *
           (0.45f + 1.1f * noise::Fractal(place * 2.2f + Vector2{7.0f, 7.0f}, 3));
}

// Depends on y alone, so pieces laid end to end along x match at their seams.
float Tread(Vector2 place) {
    return SmoothStep(1.0f, 0.0f, InverseLerp(0.6f, 1.0f, std::abs(place.y))) *
           (0.8f + 0.2f * std::cos(place.y * 11.0f));
}

// A rounded box: solid up to 0.72 by 0.52, then fading over a different width on each axis. It
// reaches zero at x = 0.99 and y = 0.98, just inside the picture's edge.
float Shadow(Vector2 place) {
    const Vector2 outside = Max(Abs(place) - Vector2{0.72f, 0.52f}, Vector2{});
    return SmoothStep(1.0f, 0.0f, Vector2{outside.x / 0.27f, outside.y / 0.46f}.Length());
}

}  // namespace

// The spot is solid out to a distance of 0.44, where 1.8 * (1 - 0.44) is about 1. The glow clamps
// before it squares, since at a corner 1 - 1.41 is negative and its square would light the corner
// up again.
Materials::Materials()
    : puff(materials::Unlit(Color::White, Mask(Puff), Blend::Alpha)),
      spot(materials::Unlit(Color::White, Mask([](Vector2 place) { return 1.8f * (1.0f - place.Length()); }),
                            Blend::Alpha, queues::Transparent + 1)),
      glow(materials::Unlit(Color::White,
                            Mask([](Vector2 place) { return Square(Clamp01(1.0f - place.Length())) * 1.5f; }),
                            Blend::Additive, queues::Transparent + 2)),
      skid(OnGround(Color::Hex(0x0C0C0E), Mask(Tread), queues::Decal - 4)),
      shadow(OnGround(Color::Hex(0x04060C, 0.72f), Mask(Shadow), queues::Decal)) {}

const Materials& Shared() {
    return Service<Materials>();
}

Gradient Solid(Color color) {
    return {{{0.0f, color}}};
}

Gradient Between(Color from, Color to) {
    return {{{0.0f, from}, {1.0f, to}}};
}

// Both ends are clear, so a particle neither pops in nor vanishes at once. The peak comes 12% into
// the gradient.
Gradient Fading(float alpha) {
    return {{{0.0f, Color::White.WithAlpha(0.0f)},
             {0.12f, Color::White.WithAlpha(alpha)},
             {1.0f, Color::White.WithAlpha(0.0f)}}};
}

ParticleEmitter& AddEmitter(SceneObject& parent, ParticleSettings settings, Vector3 position,
                            Vector3 degrees) {
    SceneObject& object = parent.CreateChild("Particles");
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(degrees);
    return object.AddComponent<ParticleEmitter>(std::move(settings));
}

// One particle, born in a burst of one, that lasts 1e9 seconds or some 31 years, so it needs no
// renewal.
ParticleSettings Halo(Color color, float size) {
    return {.material = Shared().glow,
            .followsEmitter = true,
            .playsAtStart = true,
            .burst = 1,
            .maxParticles = 1,
            .lifetime = {1e9f},
            .size = {size},
            .startColor = Solid(color)};
}

// Neither a rate nor a burst is set here. Over the longest life of 0.5 seconds the pull of 12 adds
// a downward speed of 6.
ParticleSettings Sparks() {
    return {.material = Shared().spot,
            .facing = ParticleFacing::Velocity,
            .streakSeconds = 0.016f,
            .maxParticles = 72,
            .coneDegrees = 85.0f,
            .lifetime = {0.2f, 0.5f},
            .speed = {3.0f, 9.0f},
            .size = {0.025f, 0.05f},
            .colorOverLifetime = {{{0.0f, Color::Hex(0xFFFBD8)},
                                   {0.4f, Color::Hex(0xFFC23A)},
                                   {1.0f, Color::Hex(0xFF5A14, 0.0f)}}},
            .acceleration = {0.0f, -12.0f, 0.0f}};
}

// An arc lives 0.14 seconds at most, so the cap of 48 starts to matter only at a rate of about 340
// per second.
ParticleSettings Arcs(Vector3 boxSize, float ratePerSecond) {
    return {.material = Shared().spot,
            .facing = ParticleFacing::Velocity,
            .streakSeconds = 0.3f,
            .followsEmitter = true,
            .ratePerSecond = ratePerSecond,
            .maxParticles = 48,
            .boxSize = boxSize,
            .coneDegrees = 180.0f,
            .lifetime = {0.05f, 0.14f},
            .speed = {1.0f, 2.6f},
            .size = {0.03f, 0.06f},
            .startColor = Between(Color::Hex(0x2BD4FF), Color::White)};
}

}  // namespace velkor::effect_kit
