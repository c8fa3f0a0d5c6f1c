/*
 * Follows one car with its visible body and turns its state into wheel poses, effects, shader
 * properties and sounds. Init must come first: it stores the car and fills the per-surface effects
 * that the updates index by surface id. After that OnUpdate takes one of two paths: the live one
 * interpolates the pose and reads the car, while the photo finish moves along a curve and feeds
 * fixed values to the same helpers. Collisions and ability calls leave a timer and a flag that
 * later updates read. Ghost mode runs beside the live path as a routine over several frames.
 */
#include "graphics/car/car_visual.h"

#include <utility>

#include "car/car.h"
#include "car/presentation/photo_finish_car.h"
#include "data/race/ability_data.h"
#include "data/race/physics_modifier_data.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/effects/trail.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/render/scene/reflection_probe.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "graphics/cameras/game_camera_controller.h"
#include "graphics/car/ability_device.h"
#include "graphics/car/car_engine_simulation.h"
#include "graphics/car/car_ghost_visual.h"
#include "graphics/car/car_vfx_info.h"
#include "graphics/car/visual_suspension.h"
#include "services/audio/car_audio_player.h"
#include "track/race_line_tracker.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

constexpr float Percent = 100.0f;
constexpr float MinDriftSpeed = 4.0f;            // m/s sideways
constexpr float FollowerBraking = -8.0f;         // m/s²
constexpr float StartEffectEndSpeed = 5.0f;      // m/s
constexpr float StartEffectAcceleration = 2.0f;  // m/s²
constexpr float FullPitchAcceleration = 10.0f;   // m/s²
constexpr float FullRollAcceleration = 30.0f;    // m/s²
constexpr float ChassisFollowRate = 5.0f;        // per second
constexpr float ScrapeSeconds = 1.0f;
constexpr float GhostAlpha = 0.5f;
constexpr float PhotoFinishHoldBack = 5.0f;  // m

struct ProbeProperties {
    PropertyId texture;
    PropertyId place;
};
constexpr PropertyId ProbeFactor = "_ReflectionProbeFactor";
constexpr ProbeProperties FirstProbe{"_ReflectionProbe0", "_ReflectionProbe0Pos"};
constexpr ProbeProperties SecondProbe{"_ReflectionProbe1", "_ReflectionProbe1Pos"};

// The place vector carries the position in xyz and half the probe's x size in w; the y and z sizes
// are not passed on.
void SetProbe(PropertyBlock& properties, const ProbeProperties& ids, ReflectionProbe& probe) {
    const Vector3 position = probe.GetTransform().Position();
    properties.Set(ids.texture, probe.GetTexture());
    properties.Set(ids.place, Vector4{position.x, position.y, position.z, probe.size.x * 0.5f});
}

// Accepts null, because a surface without a template name has an empty effect.
void Switch(FXTrigger* effect, bool on) {
    if (effect) on ? effect->Play() : effect->Stop();
}

/// Slow motion up to just short of the run's end, and then away at speed.
Curve PhotoFinishCurve(float metres) {
    // For a run of 100 m this is 0.95, so the slow part ends 5 m short of finalPos. A run of no
    // length gets 0 instead of a division by zero.
    const float held = metres > 0.0f ? (metres - PhotoFinishHoldBack) / metres : 0.0f;
    // Each key pairs seconds with a share of the run. Shares above 1 carry the car on past
    // finalPos, so at 10 s it is six run lengths from the start.
    Curve curve = Curve::Polyline({{0, 0}, {2, 0.7f * held}, {4, held}, {6, 2}, {8, 4}, {10, 6}});
    // The harmonic mean of the two slopes, with which the car never slides backwards between keys.
    for (CurveKey& key : std::span(curve.keys).subspan(1, curve.keys.size() - 2)) {
        // For 100 m the slopes around the key at 2 s are 0.3325 and 0.1425, which gives 0.1995. A
        // flat slope or a change of sign gives 0, which also keeps the divisor from being zero.
        const float product = key.inTangent * key.outTangent;
        key.inTangent = key.outTangent =
            product > 0.0f ? 2.0f * product / (key.inTangent + key.outTangent) : 0.0f;
    }
    return curve;
}

}  // namespace

void CarVisual::Init(ICar& car, SurfaceList modifiers, bool localPlayer, GameCameraController& cameras,
                     TrackProbes trackProbes, const CarLooks& looks) {
    _car = car;
    _modifiers = std::move(modifiers);
    _localPlayer = localPlayer;
    _trackProbes = trackProbes;
    _initialized = true;
    _parts.vfx->Setup(_parts.pivots);
    GetTransform().SetPose(car.Body().GroundPosition(), car.Rb().Orientation());

    for (const auto& surface : _modifiers) {
        // UpdateSurface adds to the value that it reads back, so the property needs its default
        // before the first update.
        if (!surface->modifyShaderProperty.empty())
            _parts.body->EditProperties().Set(surface->modifyShaderProperty, surface->shaderPropertyDefault);
        // An entry goes in even if both names are empty, which keeps these indices equal to those
        // of _modifiers.
        _surfaceEffects.push_back({SpawnSurfaceParticles(surface->groundParticles),
                                   SpawnSurfaceParticles(surface->driftParticles)});
    }
    _parts.vfx->ShowSpeedLines(localPlayer);
    ActivateEffects();

    // Collisions have their own subscription set, so that SetPhotoFinishCar can drop them and keep
    // the camera and gear handlers.
    const auto collide = [this](const CollisionInfo& collision) { OnCollision(collision); };
    _collisions += car.LogicCache().OnDynamicCollisionEnter.Subscribe(collide);
    _collisions += car.LogicCache().OnStaticCollisionEnter.Subscribe(collide);
    _subscriptions += cameras.EventLookBackChanged.Subscribe(
        [this](bool looksBack) { _parts.vfx->ShowSpeedLines(!looksBack && _localPlayer); });

    _parts.engine->Init(car);
    StartSounds();
    if (auto* customizer = Owner().GetComponent<CarCustomizer>()) customizer->Setup(looks);
    // Probes that are not baked show only the sky, which the shader works out for less.
    _parts.body->OwnMaterial().keywords.Set(
        "_PROBES", trackProbes.GetProbesForPos(0.0f) && Service<RenderScene>().BakesProbes());
    UpdateProbes(0.0f);
    _parts.ghost->FillRendererList();
}

Ref<FXTrigger> CarVisual::SpawnSurfaceParticles(const std::string& templateName) {
    if (templateName.empty()) return {};
    auto& particles = Service<Templates>().Instantiate<FXTrigger>(templateName, &Owner());
    particles.GetTransform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    return particles;
}

// The engine sound starts whoever drives, which matches the initial true of _soundEnabled. Gear,
// surface and wind sounds are for the local player alone, and OnDestroy stops the last two under
// the same condition.
void CarVisual::StartSounds() {
    _parts.audio->PrepareSounds(*_parts.impactSource, *_parts.scrapeSource);
    _parts.audio->PlayCarEngine();
    if (!_localPlayer) return;
    _subscriptions += _parts.engine->ShiftGearUp.Subscribe([this] { _parts.audio->SwitchShiftUp(); });
    _subscriptions += _parts.engine->ShiftGearDown.Subscribe([this] { _parts.audio->SwitchShiftDown(); });
    _parts.audio->PlaySurface();
    _parts.audio->PlayWindSpeed();
}

void CarVisual::ActivateEffects() {
    _parts.vfx->SetShown(true);
    _parts.vfx->Clear();
}

// The handlers capture this, so they are dropped before anything else. Without Init no sound was
// started, and the audio component may be gone by now; either case ends the work early.
void CarVisual::OnDestroy() {
    _collisions.Clear();
    _subscriptions.Clear();
    if (!_initialized || !_parts.audio) return;
    _parts.audio->StopCarEngine();
    _parts.audio->StopCarDrift();
    if (!_localPlayer) return;
    _parts.audio->StopSurface();
    _parts.audio->StopWindSpeed();
}

// Acts only when the flag changes, so a call on each frame does not restart the engine sound. The
// flag also decides whether collisions, drifts and the start effect may begin a sound.
void CarVisual::ActivateSound() {
    if (!std::exchange(_soundEnabled, true)) _parts.audio->PlayCarEngine();
}

void CarVisual::DeactivateSound() {
    if (std::exchange(_soundEnabled, false)) _parts.audio->StopCarEngine();
}

void CarVisual::TurnOffSpeedlines() {
    _parts.vfx->ShowSpeedLines(false);
}

void CarVisual::PrepareNitro(bool state, const AbilityData& ability) {
    Prepare(*_parts.vfx->prepareNitroTrigger, state, ability);
}

void CarVisual::PrepareEmp(bool state, const AbilityData& ability) {
    Prepare(*_parts.vfx->prepareEmpTrigger, state, ability);
}

void CarVisual::PrepareSpikes(bool state, const AbilityData& ability) {
    Prepare(*_parts.vfx->prepareSpikesTrigger, state, ability);
}

void CarVisual::AffectedByNitro(bool state, const AbilityData& ability) {
    // Both update paths hand this to ShowSpeed, so the nitro look lasts until a call with state
    // false.
    _isUsingNitro = state;
    Affect(*_parts.vfx->affectedByNitroTrigger, state, ability);
}

void CarVisual::AffectedByEMP(bool state, const AbilityData& ability) {
    Affect(*_parts.vfx->affectedByEmpTrigger, state, ability);
}

void CarVisual::AffectedBySpikes(bool state, const AbilityData& ability) {
    Affect(*_parts.vfx->affectedBySpikesTrigger, state, ability);
}

// Only the start has a sound here, whereas Affect also sends an event when the effect ends.
void CarVisual::Prepare(FXTrigger& effect, bool state, const AbilityData& ability) {
    if (state) _parts.audio->PlayPrepareAbility(ability.playCastEvent);
    Switch(&effect, state);
}

void CarVisual::Affect(FXTrigger& effect, bool state, const AbilityData& ability) {
    if (state) {
        _parts.audio->PlayAffectedAbility(ability.playAffectedEvent);
    } else {
        _parts.audio->StopAffectedAbility(ability.stopAffectedEvent);
    }
    Switch(&effect, state);
}

// An EMP device is prepared below this car with its pivots, but spikes get neither parent nor
// pivots, since they are spawned on the track.
void CarVisual::PrepareDevice(const AbilityData& ability) {
    switch (ability.kind) {
        case AbilityKind::Emp: return AbilityDevice::Prepare(ability, &Owner(), _parts.pivots);
        case AbilityKind::Spikes: return AbilityDevice::Prepare(ability, nullptr, {});
        case AbilityKind::Nitro: return;
    }
}

// The deploy sound plays for nitro too, though nitro yields an empty handle. An EMP takes its
// place on the car and leaves the rotation unused.
AbilityDeviceHandle CarVisual::SpawnTemplate(const AbilityData& ability, Vector3 position,
                                             Quaternion rotation) {
    _parts.audio->PlayDeployAbility(ability.playDeployEvent);
    switch (ability.kind) {
        case AbilityKind::Emp: return AbilityDevice::SpawnOnCar(ability, Owner(), _parts.pivots, position);
        case AbilityKind::Spikes: return AbilityDevice::SpawnOnTrack(ability, position, rotation);
        case AbilityKind::Nitro: break;
    }
    return {};
}

void CarVisual::OnCollision(const CollisionInfo& collision) {
    for (const auto& sparks : _parts.vfx->carCollision) {
        sparks->GetTransform().SetPose(collision.hitPoint, Quaternion::LookRotation(collision.hitNormal));
        sparks->Play();
    }
    // Each contact restarts the timer, and one that finds it still running is a scrape. With
    // contacts at 0, 0.4 and 1.2 s, the first is an impact and the other two are scrapes. This
    // comes before the sound check, so the timer stays right for a muted car.
    const bool isScrape = std::exchange(_initialImpactTimer, ScrapeSeconds) > 0.0f;
    if (!_soundEnabled) return;

    SceneObject& source = isScrape ? *_parts.scrapeSource : *_parts.impactSource;
    source.GetTransform().SetPosition(collision.hitPoint);
    if (isScrape) return _parts.audio->PlayCarScrape(source);
    // The length of the difference between the two contact velocities, as a percentage of the
    // current top speed: 20 against a top speed of 80 gives 25.
    const float speed =
        Distance(collision.colA.contactPointRelativeVel, collision.colB.contactPointRelativeVel);
    _parts.audio->SetImpactEnergy(source, speed / _car->CurrentCarInfo().topSpeed * Percent);
    _parts.audio->PlayCarImpact(source);
}

// The run must not be null, as it is read at once. From here on OnUpdate leaves the live path, and
// the car waits at initialPos until StartPhotoFinishAnimation.
void CarVisual::SetPhotoFinishCar(std::shared_ptr<const PhotoFinishCar> run) {
    _collisions.Clear();
    _photoFinishCar = std::move(run);
    const Vector3 path = _photoFinishCar->finalPos - _photoFinishCar->initialPos;
    GetTransform().SetPose(_photoFinishCar->initialPos, Quaternion::LookRotation(path));
    _parts.vfx->Clear();
    _photoFinishCurve = PhotoFinishCurve(path.Length());
}

// The argument is ignored. A second call plays the run again from its start, and nothing moves
// until a run has been set.
void CarVisual::StartPhotoFinishAnimation(float) {
    _photoFinishTimer = 0.0f;
    _canStartPhotoFinish = true;
}

void CarVisual::OnUpdate() {
    // An empty _car means either that Init has not run, when the object must stay, or that the car
    // is gone, when the object has no more use.
    if (!_car) {
        if (_initialized) Owner().Destroy();
        return;
    }
    if (_photoFinishCar) return UpdatePhotoFinish();
    Interpolate();
    UpdateVisualState();
    TransferWeight();
    // _isGhost stays set until the routine ends, which keeps a second routine from starting beside
    // it.
    if (_car->GhostMode() && !_isGhost) {
        EventEnterGhostMode();
        StartRoutine(ShowGhostMode());
    }
}

void CarVisual::Interpolate() {
    const TransformData &from = _car->StateA(), &to = _car->StateB();
    // Until both states carry a time there is nothing to blend, and the pose from Init stays.
    if (from.time <= 0.0 || to.time <= 0.0) return;
    const float blend = Time::StepFraction();
    GetTransform().SetPose(Lerp(from.position, to.position, blend), Lerp(from.rotation, to.rotation, blend));
}

void CarVisual::UpdateVisualState() {
    ICar& car = *_car;
    const float speedFraction = car.Speed() / car.BaseCarInfo().topSpeed;
    const bool isGrounded = car.IsGrounded();
    // The sideways speed counts in either direction, so a slide at -5 m/s is a drift and one at 3
    // m/s is not.
    const bool isDrifting = isGrounded && car.IsDrifting() && std::abs(car.LateralSpeed()) > MinDriftSpeed;

    UpdateLanding(isGrounded);
    UpdateDrift(isDrifting, speedFraction);
    // A follower's lights also come on from its motion: slowing by more than 8 m/s² is enough
    // without the brake flag.
    UpdateBrakeLights(car.IsBreaking() || (car.IsFollower() && Acceleration().z < FollowerBraking));
    if (!_startEffectPlayed) UpdateStartEffect(speedFraction);
    // Dust stops during a drift, when the surface's drift particles take over, and in ghost mode,
    // where ShowGhostMode has cleared it.
    UpdateSurface(SurfaceId(), speedFraction, isGrounded && !isDrifting && !car.GhostMode());
    // The value is used as a fraction from 0 to 1, since UpdateProbes multiplies it by the track
    // length.
    if (car.HasTrack()) UpdateProbes(car.CenterTrack().Percentage());
    UpdateWheels(car.SteeringAngle());
    _parts.vfx->ShowSpeed(speedFraction, _isUsingNitro);
    _parts.vfx->SetSliptreamingFactor(car.SlipStreamingFactor());
    UpdateEngineSound(car.CurrentState().thrust, speedFraction);
}

// Stands in for UpdateVisualState with fixed input: full speed and thrust, straight wheels,
// surface 0 and the probes at the end of the track. These apply even while the car still waits for
// its start.
void CarVisual::UpdatePhotoFinish() {
    if (_canStartPhotoFinish) {
        _photoFinishTimer += Time::Delta();
        const float share = _photoFinishCurve.Evaluate(_photoFinishTimer);
        const Vector3 path = _photoFinishCar->finalPos - _photoFinishCar->initialPos;
        GetTransform().SetPose(_photoFinishCar->initialPos + path * share,
                               Lerp(GetTransform().Rotation(), Quaternion::LookRotation(path), share));
    }
    UpdateDrift(false, 1.0f);
    UpdateBrakeLights(false);
    UpdateSurface(0, 1.0f, true);
    UpdateProbes(1.0f);
    UpdateWheels(0.0f);
    _parts.vfx->ShowSpeed(1.0f, _isUsingNitro);
    _parts.vfx->SetSliptreamingFactor(0.0f);
    UpdateEngineSound(1.0f, 1.0f);
}

// Raises the event once for each landing and resets the time: 30 frames of 1/60 s in the air
// report 0.5. As _isGrounded begins true, a car that starts on the ground reports no landing.
void CarVisual::UpdateLanding(bool isGrounded) {
    const bool wasGrounded = std::exchange(_isGrounded, isGrounded);
    if (!isGrounded) {
        _notGroundedTimer += Time::Delta();
    } else if (!wasGrounded) {
        EventGrounded(std::exchange(_notGroundedTimer, 0.0f));
    }
}

// The event carries the seconds of this frame, so listeners can add them up. Only the surface
// under the car smokes, and crossing to another moves the smoke with it.
void CarVisual::UpdateDrift(bool isDrifting, float speedFraction) {
    if (isDrifting) EventDrifted(Time::Delta());
    for (int id = 0; id < std::ssize(_surfaceEffects); ++id)
        Switch(_surfaceEffects[id].drifting.Get(), isDrifting && id == SurfaceId());
    for (const auto& trail : _parts.vfx->drifts) trail->isEmitting = isDrifting;

    // Comparing with the last frame starts the sound on the first frame of a drift, feeds it the
    // speed on later ones and stops it once at the end.
    const bool wasDrifting = std::exchange(_isDriftPlaying, isDrifting);
    if (isDrifting && wasDrifting) _parts.audio->SetDriftSpeed(speedFraction * Percent);
    if (isDrifting && !wasDrifting && _soundEnabled) _parts.audio->PlayCarDrift();
    if (!isDrifting && wasDrifting) _parts.audio->StopCarDrift();
}

void CarVisual::UpdateBrakeLights(bool lit) {
    for (const auto& light : _parts.vfx->brakeLights) {
        if (light->IsActive() != lit) light->SetActive(lit);
    }
}

// Works once per car: the smoke starts when the car pulls away hard and runs until it first
// reaches 5 m/s, even if the acceleration drops before that. It borrows the drift sound, which is
// why that is stopped here.
void CarVisual::UpdateStartEffect(float speedFraction) {
    if (_car->Speed() >= StartEffectEndSpeed) {
        _parts.audio->StopCarDrift();
        for (const auto& smoke : _parts.vfx->initialAcceleration) smoke->Stop();
        _startEffectPlayed = true;
    } else if (Acceleration().z > StartEffectAcceleration) {
        for (const auto& smoke : _parts.vfx->initialAcceleration) {
            if (!smoke->IsPlaying()) smoke->Play();
        }
        if (!_soundEnabled) return;
        _parts.audio->SetDriftSpeed(speedFraction * Percent);
        _parts.audio->PlayCarDrift();
    }
}

void CarVisual::UpdateSurface(int surfaceId, float speedFraction, bool raisesDust) {
    EventOnSurface(Time::Delta(), surfaceId);
    for (int id = 0; id < std::ssize(_surfaceEffects); ++id)
        Switch(_surfaceEffects[id].rolling.Get(), raisesDust && id == surfaceId);
    // An id beyond the list has no sound or shader property. The loop above has by then switched
    // off the dust of the other surfaces.
    if (surfaceId >= std::ssize(_modifiers)) return;

    const PhysicsModifierData& surface = *_modifiers[surfaceId];
    if (_localPlayer) _parts.audio->SwitchSurface(surface.surfaceSound);
    if (surface.modifyShaderProperty.empty()) return;
    PropertyBlock& properties = _parts.body->EditProperties();
    const PropertyId id = surface.modifyShaderProperty;
    // The step is per frame, not per second, and shrinks with speed: an increase of 0.01 at half
    // speed adds 0.005. The property keeps its value after the car leaves the surface.
    properties.Set(id, Clamp(properties.GetFloat(id) + surface.shaderPropertyIncreasePerFrame * speedFraction,
                             surface.shaderPropertyMin, surface.shaderPropertyMax));
}

// A fraction of 0.25 on a track of 4000 m asks for the probes at 1000 m. Where no pair is found,
// the body keeps the last one set.
void CarVisual::UpdateProbes(float trackFraction) {
    if (!_trackProbes.HasProbes()) return;
    const auto blend = _trackProbes.GetProbesForPos(_trackProbes.TrackLength() * trackFraction);
    if (!blend) return;
    PropertyBlock& properties = _parts.body->EditProperties();
    properties.Set(ProbeFactor, blend->factor);
    SetProbe(properties, FirstProbe, *blend->probe0.probe);
    SetProbe(properties, SecondProbe, *blend->probe1.probe);
}

void CarVisual::UpdateWheels(float steeringAngle) {
    if (!_syncEnabled) return;
    for (const Wheel& wheel : _parts.wheels) {
        // Steering comes before the suspension update, so that the pose read below belongs to this
        // frame's angle.
        if (wheel.steers) wheel.suspension->GetTransform().SetLocalEulerAngles({0.0f, steeringAngle, 0.0f});
        wheel.suspension->UpdateSuspension();
        const WheelPose pose = wheel.suspension->WheelData();
        (wheel.hub ? wheel.hub : wheel.mesh)->SetPosition(pose.position);
        // With a hub, position and yaw go to the hub and the mesh gets only spin. The mesh lies
        // below the hub, so giving it the yaw as well would turn it twice.
        if (wheel.hub) wheel.hub->SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});
        wheel.mesh->SetLocalEulerAngles({pose.spin, wheel.hub ? 0.0f : pose.yaw, 0.0f});
    }
}

void CarVisual::UpdateEngineSound(float thrust, float speedFraction) {
    _parts.audio->SetEnginePitch(static_cast<float>(_parts.engine->Rpm()));
    _parts.audio->SetEngineLoad(thrust);
    if (_localPlayer) {
        _parts.audio->SetWindSpeed(speedFraction * Percent);
        _parts.audio->SetSurfaceSpeed(speedFraction * Percent);
    }
    // The countdown for OnCollision lives here because both update paths end in this method; it
    // must run once a frame, even for a muted car.
    if (_initialImpactTimer > 0.0f) _initialImpactTimer -= Time::Delta();
}

void CarVisual::TransferWeight() {
    const Vector3 acceleration = Acceleration();
    // With the default limit of 5 degrees, speeding up by 5 m/s² gives -2.5 and braking by 10 m/s²
    // or more gives 5.
    const float pitch =
        -Clamp(acceleration.z / FullPitchAcceleration, -1.0f, 1.0f) * _parts.maxWeightTransferX;
    const float roll = Clamp(acceleration.x / FullRollAcceleration, -1.0f, 1.0f) * _parts.maxWeightTransferZ;
    // Closes part of the gap each frame, about a twelfth at 60 frames a second, so the body leans
    // gradually instead of jumping with the acceleration.
    _pitch = LerpAngle(_pitch, pitch, Time::Delta() * ChassisFollowRate);
    _roll = LerpAngle(_roll, roll, Time::Delta() * ChassisFollowRate);
    _parts.body->GetTransform().SetLocalEulerAngles({_pitch, 0.0f, _roll});
}

Routine CarVisual::ShowGhostMode() {
    _isGhost = true;
    _parts.vfx->SetShown(false);
    for (const SurfaceEffects& effects : _surfaceEffects) {
        if (effects.rolling) effects.rolling->Clear();
    }
    _parts.ghost->StartGhostMode();
    co_await NextFrame();

    // The car can vanish during any wait, so it is tested before each pass. Ghost mode is read
    // before the alpha is set, which gives the frame that sees it end one last update.
    for (bool lasts = true; lasts && _car;) {
        lasts = _car->GhostMode();
        _parts.ghost->SetAlpha(GhostAlpha, NetTime::Time() - _car->LastGhostTime());
        co_await NextFrame();
    }
    _parts.ghost->StopGhostMode();
    ActivateEffects();
    _isGhost = false;
}

// A negative id, such as -1, counts as surface 0, so the result can serve as an index once checked
// against the upper end.
int CarVisual::SurfaceId() const {
    return std::max(_car->CurrentSurfaceId(), 0);
}

// Turning the world vector by the inverse orientation makes z forward and x sideways, so braking
// is negative z whichever way the car faces.
Vector3 CarVisual::Acceleration() const {
    return _car->Rb().Orientation().Inverse() * _car->Rb().linearAcceleration;
}

}  // namespace velkor
