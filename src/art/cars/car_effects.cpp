/*
 * Builds the effects that hang on a race car and registers the spray templates for road surfaces.
 * Free functions fill ParticleSettings, and EffectsBuilder turns them into emitters, most of them
 * on child objects bound to the car's pivots. What it makes is collected in one CarVFXInfo,
 * through which the effects are reached later, so skid trails and brake lights start switched off.
 * The surface templates go another way: they are stored as callbacks that add their emitters to an
 * object handed to them.
 */
#include "art/cars/car_effects.h"

#include "art/cars/effect_kit.h"
#include "engine/render/effects/trail.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "graphics/car/car_vfx_info.h"

namespace velkor {
namespace {

using namespace effect_kit;
using enum CarPivots;

constexpr Vector3 Backwards{0.0f, 180.0f, 0.0f};
constexpr CarPivots RearWheels[] = {PivotLeftRearWheelGround, PivotRightRearWheelGround};
constexpr CarPivots Exhausts[] = {PivotExhaustLeft, PivotExhaustRight};
constexpr Color NitroBlue = Color::Hex(0x4FD8FF);

/// Clouds keep most of the car's speed; left standing, they would be behind the camera before they had grown.
ParticleSettings Cloud(Color color, float alpha) {
    // The rate counts metres, so a car at rest raises no clouds by it. 28 clouds at 0.9 per metre
    // cover 31 m, and with the longest life of 0.75 s the cap is reached at about 41 m/s.
    return {.material = Shared().puff,
            .ratePerMetre = 0.9f,
            .maxParticles = 28,
            .boxSize = {0.2f, 0.1f, 0.2f},
            .coneDegrees = 35.0f,
            .lifetime = {0.45f, 0.75f},
            .speed = {0.6f, 2.0f},
            .size = {0.75f, 1.15f},
            .spin = {-70.0f, 70.0f},
            .startColor = Between(color, color.Shaded(0.88f)),
            .colorOverLifetime = Fading(alpha),
            .sizeOverLifetime = Curve::Polyline({{0.0f, 0.4f}, {0.3f, 0.95f}, {1.0f, 1.5f}}),
            .inheritedVelocity = 0.85f,
            .acceleration = {0.0f, 2.4f, 0.0f},
            .drag = 1.1f};
}

ParticleSettings Clods(Color color) {
    return {.material = Shared().spot,
            .ratePerMetre = 1.6f,
            .maxParticles = 32,
            .boxSize = {0.25f, 0.0f, 0.1f},
            .coneDegrees = 25.0f,
            .lifetime = {0.3f, 0.55f},
            .speed = {2.5f, 6.0f},
            .size = {0.05f, 0.11f},
            .startColor = Between(color, color.Shaded(0.55f)),
            .inheritedVelocity = 0.9f,
            .acceleration = {0.0f, -14.0f, 0.0f}};
}

/// The template's object is turned over to face backwards, so its y points down.
void RegisterSurface(std::string name, Color cloud, float alpha, std::optional<Color> clods) {
    // The lambda copies the colours and the alpha, so it does not depend on this call's arguments
    // when it runs later.
    Service<Templates>().Register(std::move(name), [=](SceneObject& root) {
        Emitters emitters;
        for (const float side : {-0.82f, 0.82f}) {
            // Local y points down and local z points back here, so -0.3 raises the emitter by 0.3
            // m and 1.5 sets it 1.5 m behind the object's origin.
            const Vector3 behindWheel{side, -0.3f, 1.5f}, upwards{35.0f, 0.0f, 0.0f};
            emitters.emplace_back(AddEmitter(root, Cloud(cloud, alpha), behindWheel, upwards));
            if (clods) emitters.emplace_back(AddEmitter(root, Clods(*clods), behindWheel, upwards));
        }
        root.AddComponent<FXTrigger>(std::move(emitters), std::vector<Ref<SceneObject>>());
    });
}

// Size and speed are the upper ends of their ranges. Speed and life give the flame's reach: 12 m/s
// for 0.15 s is 1.8 m, 2.5 m/s less than 0.4 m. At 150 per second about 23 are alive at most,
// below the cap of 28.
ParticleSettings Flame(float size, float speed) {
    return {.material = Shared().spot,
            .facing = ParticleFacing::Velocity,
            .streakSeconds = 0.03f,
            .followsEmitter = true,
            .ratePerSecond = 150.0f,
            .maxParticles = 28,
            .coneDegrees = 4.0f,
            .lifetime = {0.09f, 0.15f},
            .speed = {speed * 0.8f, speed},
            .size = {size * 0.8f, size},
            .colorOverLifetime = {{{0.0f, Color::White},
                                   {0.25f, NitroBlue},
                                   {0.6f, Color::Hex(0x3D6BFF, 0.7f)},
                                   {1.0f, Color::Hex(0xFF8A2A, 0.15f)}}},
            .sizeOverLifetime = Curve::Polyline({{0.0f, 0.55f}, {0.3f, 1.0f}, {1.0f, 0.3f}})};
}

/// Streaks of air that rush past the car from a ring ahead of it.
ParticleSettings Streaks(Spread ringRadius, float ratePerSecond, float alpha) {
    // The cap has to stay above rate times life: 160 per second for 0.28 s is about 45 streaks.
    // With a much higher rate the cap of 48 would set the density instead.
    return {
        .material = Shared().spot,
        .facing = ParticleFacing::Velocity,
        .streakSeconds = 0.06f,
        .followsEmitter = true,
        .ratePerSecond = ratePerSecond,
        .maxParticles = 48,
        .ringRadius = ringRadius,
        .lifetime = {0.28f},
        .speed = {38.0f, 52.0f},
        .size = {0.035f, 0.065f},
        .startColor = Solid(Color::White.WithAlpha(alpha)),
        .colorOverLifetime = {{{0.0f, Color::White.WithAlpha(0.0f)}, {0.5f, Color::White.WithAlpha(0.8f)}}}};
}

/// Builds the effects below one object.
class EffectsBuilder {
public:
    explicit EffectsBuilder(SceneObject& root) : _root(root), _vfx(root.AddComponent<CarVFXInfo>()) {}

    // Meant to run once for each builder: a second call would append more entries to the same
    // lists.
    CarVFXInfo& Build(MeshDrawable& brakeLights) {
        AddTyreEffects();
        AddBrakeLights(brakeLights);
        AddSpeedEffects();
        AddNitro();
        AddHazards();

        ParticleSettings sparks = Sparks();
        sparks.loops = false;
        sparks.duration = 0.05f;
        sparks.burst = 9;
        sparks.inheritedVelocity = 0.7f;
        _vfx.carCollision.emplace_back(AddEmitter(_root, sparks));
        return _vfx;
    }

private:
    // Each call makes a new object, even for a pivot that already has one, so two effects on one
    // exhaust do not share an object.
    SceneObject& At(CarPivots pivot) {
        SceneObject& object = _root.CreateChild("Effect");
        object.AddComponent<PivotAssigner>(pivot);
        return object;
    }

    Emitters AtEach(std::span<const CarPivots> pivots, const ParticleSettings& settings,
                    Vector3 offset = {}) {
        Emitters emitters;
        for (const CarPivots pivot : pivots)
            emitters.emplace_back(AddEmitter(At(pivot), settings, offset, Backwards));
        return emitters;
    }

    FXTrigger& Trigger(std::initializer_list<Emitters> groups) {
        Emitters all;
        for (const Emitters& group : groups) all.insert(all.end(), group.begin(), group.end());
        return _root.AddComponent<FXTrigger>(std::move(all), std::vector<Ref<SceneObject>>());
    }

    void AddTyreEffects() {
        for (const CarPivots wheel : RearWheels) {
            SceneObject& mark = At(wheel).CreateChild("Skid");
            mark.GetTransform().SetLocalPosition(Vector3::Up * 0.05f);
            auto& trail = mark.AddComponent<Trail>(Shared().skid);
            trail.isEmitting = false;
            trail.width = 0.3f;
            trail.lifetime = 7.0f;
            // The mark holds its strength until 0.6 of its life, 4.2 of the 7 s, and then fades to
            // nothing.
            trail.colorOverLifetime = {
                {{0.6f, Color::White.WithAlpha(0.55f)}, {1.0f, Color::White.WithAlpha(0.0f)}}};
            _vfx.drifts.emplace_back(trail);
        }
        // A car that is just setting off covers few metres, so a rate per second is added: 22 for
        // 0.25 s makes 5 or 6 clouds at each wheel. They inherit less of the car's speed than
        // other clouds and are soon left behind.
        ParticleSettings wheelspin = Cloud(Color::Hex(0xF0F2F5), 0.35f);
        wheelspin.loops = false;
        wheelspin.duration = 0.25f;
        wheelspin.ratePerSecond = 22.0f;
        wheelspin.inheritedVelocity = 0.3f;
        _vfx.initialAcceleration = AtEach(RearWheels, wheelspin, {0.0f, 0.35f, -0.3f});
    }

    void AddBrakeLights(MeshDrawable& lamps) {
        _vfx.brakeLights.emplace_back(lamps.Owner());
        const auto halos = AtEach(std::array{PivotLeftBrakeLight, PivotRightBrakeLight},
                                  Halo(Color::Hex(0xFF2412, 0.7f), 0.85f), Vector3::Back * 0.12f);
        for (const auto& halo : halos) _vfx.brakeLights.emplace_back(halo->Owner());
        // The lamp mesh's own object is the first in this list, so lamps and halos both begin
        // inactive.
        for (const auto& light : _vfx.brakeLights) light->SetActive(false);
    }

    void AddSpeedEffects() {
        struct Tier {
            float start, rate, alpha;
        };
        // This first entry has no parts, so the two tiers that do have lines are entries 1 and 2.
        _vfx.speedVfxs.emplace_back(_root.AddComponent<SpeedVFX>(SpeedVFX::Parts{}));
        for (const Tier tier : {Tier{0.88f, 90.0f, 0.18f}, Tier{1.1f, 160.0f, 0.6f}}) {
            // The ring stands 7 m ahead. At 38 to 52 m/s for 0.28 s the streaks cover 10.6 to 14.6
            // m, and so end 3.6 to 7.6 m behind the root.
            ParticleEmitter& lines = AddEmitter(_root, Streaks({3.0f, 5.0f}, tier.rate, tier.alpha),
                                                {0.0f, 1.7f, 7.0f}, Backwards);
            _vfx.speedVfxs.emplace_back(_root.AddComponent<SpeedVFX>(
                SpeedVFX::Parts{.startSpeedPercentage = tier.start,
                                .speedLines = {lines},
                                .nitroLongColor = Between(NitroBlue, Color::White)}));
        }

        // The wake plays from the start but at a rate of 0, so no streaks show until the rate is
        // raised.
        ParticleSettings wake = Streaks({0.95f, 1.35f}, 0.0f, 0.45f);
        wake.playsAtStart = true;
        wake.speed = {20.0f, 26.0f};
        _vfx.slipstreamingFxs.push_back(
            {AddEmitter(_root, wake, {0.0f, 0.6f, 4.0f}, Backwards), 15.0f, 70.0f});
    }

    void AddNitro() {
        const ParticleSettings glare{.material = Shared().glow,
                                     .followsEmitter = true,
                                     .ratePerSecond = 40.0f,
                                     .maxParticles = 4,
                                     .lifetime = {0.06f},
                                     .size = {0.6f, 0.95f},
                                     .startColor = Solid(Color::Hex(0x2A8CFF, 0.45f))};
        _vfx.prepareNitroTrigger = Trigger({AtEach(Exhausts, Flame(0.13f, 2.5f))});
        _vfx.affectedByNitroTrigger =
            Trigger({AtEach(Exhausts, Flame(0.34f, 12.0f)), AtEach(Exhausts, glare, Vector3::Back * 0.2f)});
    }

    void AddHazards() {
        _vfx.prepareEmpTrigger =
            Trigger({AtEach(std::array{PivotCenterUpper}, Arcs({0.8f, 0.3f, 0.8f}, 90.0f))});
        _vfx.affectedByEmpTrigger =
            Trigger({AtEach(std::array{PivotCenter}, Arcs({2.1f, 1.4f, 4.6f}, 420.0f))});

        ParticleSettings rims = Sparks();
        rims.ratePerSecond = 30.0f;
        rims.streakSeconds = 0.008f;
        rims.coneDegrees = 50.0f;
        rims.inheritedVelocity = 0.9f;
        _vfx.prepareSpikesTrigger = Trigger({AtEach(std::array{PivotCenterRear}, rims)});
        // The settings object is used twice, so the rate may rise only after the first trigger's
        // emitters are made.
        rims.ratePerSecond = 110.0f;
        _vfx.affectedBySpikesTrigger =
            Trigger({AtEach(RearWheels, rims, Vector3::Up * 0.1f),
                     AtEach(RearWheels, Cloud(Color::Hex(0x35363B), 0.6f), Vector3::Up * 0.25f)});
    }

    SceneObject& _root;
    CarVFXInfo& _vfx;
};

}  // namespace

// The names are keys and have to match those of the surfaces exactly. Smoke has no clods and gets
// two emitters, the others four.
void RegisterSurfaceParticles() {
    RegisterSurface("tyre_smoke", Color::Hex(0xEEF0F4), 0.45f, std::nullopt);
    RegisterSurface("grass_spray", Color::Hex(0x9C9A62), 0.35f, Color::Hex(0x62A83A));
    RegisterSurface("gravel_dust", Color::Hex(0xC9BBA4), 0.6f, Color::Hex(0x8C8478));
    RegisterSurface("sand_dust", Color::Hex(0xEBC48C), 0.7f, Color::Hex(0xC99A5A));
}

// The builder is a temporary, but the returned reference outlives it, since the component belongs
// to the new Effects object. model.root must not be null.
CarVFXInfo& AddCarEffects(const CarModel& model, MeshDrawable& brakeLights) {
    return EffectsBuilder(model.root->CreateChild("Effects")).Build(brakeLights);
}

}  // namespace velkor
