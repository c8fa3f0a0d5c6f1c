#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/math/curve.h"
#include "engine/render/assets/material.h"
#include "engine/render/scene/drawable.h"

namespace velkor {

/// Each particle draws its own value from between the two.
struct Spread {
    float min = 0.0f;
    float max = min;
};

enum class ParticleFacing {
    Eye,       ///< a square that faces the camera
    Velocity,  ///< a streak along the particle's path
    Up,        ///< a square that lies flat
};

struct ParticleSettings {
    MaterialPtr material;  ///< emitters that share one are drawn in one call
    ParticleFacing facing = ParticleFacing::Eye;
    float streakSeconds = 0.05f;  ///< a streak is as long as this much travel
    bool followsEmitter = false;  ///< particles move with the emitter instead of being left behind

    bool playsAtStart = false;
    bool loops = true;
    float duration = 1.0f;  ///< s of emission, unless it loops
    int burst = 0;          ///< emitted by `Play`
    float ratePerSecond = 0.0f;
    float ratePerMetre = 0.0f;
    int maxParticles = 128;

    // Particles start in this box or on this ring, both about the emitter, and leave along its forward axis.
    Vector3 boxSize;
    Spread ringRadius;
    float coneDegrees = 0.0f;  ///< how far from the axis they may leave; 180 is every way

    Spread lifetime{1.0f};  ///< s
    Spread speed;           ///< m/s
    Spread size{1.0f};      ///< m
    Spread spin;            ///< degrees a second; if any, the starting angle is random too
    Gradient startColor;    ///< each particle picks a point on it
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;          ///< a factor; 1 without keys
    float inheritedVelocity = 0.0f;  ///< share of the emitter's own
    Vector3 acceleration;            ///< m/s²
    float drag = 0.0f;               ///< share of the speed lost in a second
};

/// Emits, moves and draws particles. The settings may be changed while it plays.
class ParticleEmitter : public Drawable {
public:
    explicit ParticleEmitter(ParticleSettings settings) : settings(std::move(settings)) {}

    /// Starts to emit, with the burst. A looping emitter that already does carries on undisturbed.
    void Play();
    /// The particles live on.
    void Stop() { _isPlaying = false; }
    void Clear() { _particles.clear(); }
    void Emit(int count);

    bool IsPlaying() const { return _isPlaying; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void Collect(const View& view, DrawList& list) override;
    RunOrder Order() const override { return RunOrder::Last; }

    ParticleSettings settings;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float age;
        float lifetime;
    };

    void Advance(float seconds);
    void Spawn(Vector3 worldOrigin);
    float Pick(Spread spread) { return _random.Range(spread.min, spread.max); }

    std::vector<Particle> _particles;
    Random _random;  ///< its own, so that effects leave the game's sequence alone
    Vector3 _lastPosition;
    Vector3 _velocity;
    float _playTime = 0.0f;
    float _owed = 0.0f;  ///< the fraction of a particle that is due
    bool _isPlaying = false;
    bool _hasLastPosition = false;
};

}  // namespace velkor
