/*
 * Particles live in one vector, which `OnLateUpdate` ages and moves before it adds those due for
 * the time passed and the way travelled. `Play` starts that flow with a burst, while `Emit` spawns
 * whether or not it plays. Each of them goes through `Spawn`, which rolls the random values and
 * drops the request once the limit is reached. `Collect` turns the particles into quads.
 * `followsEmitter` decides which space the stored positions are in, so `Spawn` and `Collect` must
 * agree on it.
 */
#include "engine/render/effects/particle_emitter.h"

#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

/// Gives every emitter of a world a sequence of its own.
struct EmitterSeeds {
    Random random;
};

// Draws the height along z evenly rather than the angle, which spreads directions evenly over the
// cap instead of crowding them at the axis. For 60 degrees the height lies between 0.5 and 1, for
// 180 between -1 and 1, the whole sphere.
Vector3 InCone(Random& random, float degrees) {
    const float along = random.Range(std::cos(degrees * DegToRad), 1.0f);
    const float aside = std::sqrt(std::max(0.0f, 1.0f - Square(along)));
    const float turn = random.Range(0.0f, 2.0f * Pi);
    return {aside * std::cos(turn), aside * std::sin(turn), along};
}

}  // namespace

void ParticleEmitter::OnCreate() {
    _random.Seed(Service<EmitterSeeds>().random.NextBits());
    // Without the floor, a negative limit would become a huge size in the cast.
    _particles.reserve(static_cast<std::size_t>(std::max(settings.maxParticles, 0)));
}

void ParticleEmitter::OnEnable() {
    Drawable::OnEnable();
    if (settings.playsAtStart) Play();
}

void ParticleEmitter::OnDisable() {
    Drawable::OnDisable();
    Stop();
    Clear();
    // Otherwise an emitter enabled again elsewhere would lay particles along the gap.
    _hasLastPosition = false;
}

void ParticleEmitter::Play() {
    if (_isPlaying && settings.loops) return;
    _isPlaying = true;
    _playTime = 0.0f;
    Emit(settings.burst);
}

void ParticleEmitter::Emit(int count) {
    for (int index = 0; index < count; ++index) Spawn(GetTransform().Position());
}

void ParticleEmitter::OnLateUpdate() {
    const float seconds = Time::Delta();
    if (!_isPlaying && _particles.empty()) {
        _hasLastPosition = false;
        _velocity = {};
        return;
    }
    if (seconds <= 0.0f) return;
    // Comes before the spawning below, so that new particles are first drawn at age 0, where they
    // started.
    Advance(seconds);

    const Vector3 position = GetTransform().Position();
    const Vector3 from = _hasLastPosition ? _lastPosition : position;
    _velocity = (position - from) / seconds;
    _lastPosition = position;
    _hasLastPosition = true;
    if (!_isPlaying) return;

    // The fraction carries over, so that low rates survive short frames: 50 a second over 0.03 s
    // owes 1.5, which spawns one now and leaves 0.5 for the next frame.
    _owed += settings.ratePerSecond * seconds + settings.ratePerMetre * Distance(from, position);
    const int count = std::min(FloorToInt(_owed), settings.maxParticles);
    // Drops the whole particles even where the limit cut `count`, so no backlog builds up.
    _owed -= std::floor(_owed);
    // Spread along the way, or a fast emitter would leave clumps.
    for (int index = 1; index <= count; ++index)
        Spawn(Lerp(from, position, static_cast<float>(index) / count));
    _playTime += seconds;
    if (!settings.loops && _playTime >= settings.duration) Stop();
}

void ParticleEmitter::Advance(float seconds) {
    // Exponential, so that two short steps brake a particle as much as one long step.
    const float kept = std::exp(-settings.drag * seconds);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * kept + settings.acceleration * seconds;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    // What remains has an age below its lifetime, which keeps `life` in `Collect` below 1.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleEmitter::Spawn(Vector3 worldOrigin) {
    if (ParticleCount() >= settings.maxParticles) return;
    const Vector3 inBox{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})};
    const float turn = Pick({0.0f, 2.0f * Pi});
    // The ring lies in the emitter's xy plane, square to the cone's axis. The floor on the
    // lifetime keeps `Collect` from dividing by zero.
    Particle particle{.position = Scale(inBox, settings.boxSize) +
                                  Vector3{std::cos(turn), std::sin(turn), 0.0f} * Pick(settings.ringRadius),
                      .velocity = InCone(_random, settings.coneDegrees) * Pick(settings.speed),
                      .color = settings.startColor.Evaluate(_random.Value()),
                      .size = Pick(settings.size),
                      .spin = Pick(settings.spin) * DegToRad,
                      .lifetime = std::max(Pick(settings.lifetime), 0.001f)};
    if (particle.spin != 0.0f) particle.angle = Pick({0.0f, 2.0f * Pi});
    // Particles to be left behind are put into world space once, here. The others stay local, and
    // `Collect` moves them with the emitter.
    if (!settings.followsEmitter) {
        const Quaternion rotation = GetTransform().Rotation();
        particle.position = worldOrigin + rotation * particle.position;
        particle.velocity = rotation * particle.velocity + _velocity * settings.inheritedVelocity;
    }
    _particles.push_back(particle);
}

void ParticleEmitter::Collect(const View& view, DrawList& list) {
    if (_particles.empty() || !settings.material) return;
    const Matrix4& toWorld = settings.followsEmitter ? GetTransform().LocalToWorld() : Matrix4::Identity;
    Geometry& batch = list.Batch(settings.material);
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const float growth =
            settings.sizeOverLifetime.keys.empty() ? 1.0f : settings.sizeOverLifetime.Evaluate(life);
        const float radius = 0.5f * particle.size * growth;
        const Vector3 center = toWorld.MultiplyPoint(particle.position);

        Vector3 right, up;
        if (settings.facing == ParticleFacing::Velocity) {
            // The quad reaches half the travel plus a radius to either side of the particle. At 10
            // m/s and 0.05 s, a size of 0.2 gives 0.25 + 0.1 each way, 0.7 m in all.
            const Vector3 travel = toWorld.MultiplyVector(particle.velocity) * settings.streakSeconds;
            right = Cross(travel, center - view.Position()).Normalized() * radius;
            up = travel * 0.5f + travel.Normalized() * radius;
        } else {
            const bool isFlat = settings.facing == ParticleFacing::Up;
            const Vector3 x = (isFlat ? Vector3::Right : view.Right()) * radius;
            const Vector3 y = (isFlat ? Vector3::Forward : view.Up()) * radius;
            right = x * std::cos(particle.angle) + y * std::sin(particle.angle);
            up = y * std::cos(particle.angle) - x * std::sin(particle.angle);
        }

        const Color color = particle.color * settings.colorOverLifetime.Evaluate(life);
        const auto corner = [&](float u, float v) {
            return Vertex{
                center + right * (2.0f * u - 1.0f) + up * (1.0f - 2.0f * v), Vector3::Up, {u, v}, color};
        };
        batch.AddQuad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    }
}

}  // namespace velkor
