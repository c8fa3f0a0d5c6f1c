#include "car/control/follower_driver.h"

#include "car/car.h"
#include "engine/scene/time.h"
#include "track/race_line_tracker.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

// How firmly a follower is held to its remote car.
constexpr float InterpolationFactorDefault = 2.0f;       // pull per second
constexpr float InterpolationFactorCollided = 0.5f;      // pull per second just after a collision
constexpr float InterpolationErrorDistDefault = 4.0f;    // m
constexpr float InterpolationErrorDistCollided = 16.0f;  // m
constexpr float InterpolationErrorTime = 1.0f;           // s that the hold stays loose after a collision
constexpr float FollowerIgnoreBreakAfterSec = 0.8f;  // s without a server state after which it just drives on

constexpr float FreshStateAge = 1.0f;  // s; an older state is not worth correcting towards
constexpr float JumpDistance = 30.0f;  // m
constexpr int MaxErrorCount = 15;      // steps
constexpr float GhostDuration = 2.0f;  // s

constexpr float AssistLookAhead = 2.0f;  // m
constexpr float AssistDelay = 0.1f;      // s of state age before the track begins to steer
constexpr float LostStateAge = 2.0f;     // s
constexpr float LostDistance = 7.0f;     // m from the centre line

float GhostPull() {
    return std::pow(0.05f, static_cast<float>(Time::FixedNow()) / 0.5f);
}

}  // namespace

FollowerDriver::FollowerDriver(ICar& leader, ICar& follower)
    : _leader(leader),
      _follower(&follower),
      _onCollision(follower.LogicCache().OnDynamicCollisionEnter.Subscribe(
          [this](const CollisionInfo&) { LoosenHold(); })) {
    follower.interpolationErrorInfo = {InterpolationFactorDefault, InterpolationErrorDistDefault};
}

ICar* FollowerDriver::Follower() const {
    return _follower.Get();
}

void FollowerDriver::Snap() {
    _follower->Rb().Set(_leader.Rb());
    _follower->Body().SyncToRigidBody(_follower->Rb());
}

void FollowerDriver::Update(float deltaTime, const UserInput& leaderInput, float lastServerTimestamp) {
    const float stateAge = std::max(NetTime::SampledTime() - lastServerTimestamp, 0.0f);
    const bool isFresh = stateAge < FreshStateAge;

    TightenHold(deltaTime);
    Drive(leaderInput, stateAge);
    if (isFresh) Pull(deltaTime * _follower->interpolationErrorInfo.interpolationFactor);
    CorrectError(leaderInput, isFresh);

    if (GhostMode()) {
        Pull(GhostPull());
        _follower->TurnOffCarToCarCollision();
    } else {
        _follower->TurnOnCarToCarCollision();
    }
}

bool FollowerDriver::GhostMode() const {
    return NetTime::SampledTime() - _lastGhostTime < GhostDuration;
}

// A bump that this client saw should play out before the server's version takes over again.
void FollowerDriver::LoosenHold() {
    _follower->interpolationErrorInfo = {InterpolationFactorCollided, InterpolationErrorDistCollided,
                                         InterpolationErrorTime};
}

void FollowerDriver::TightenHold(float deltaTime) {
    InterpolationErrorInfo& hold = _follower->interpolationErrorInfo;
    if (hold.interpolationCollisionTimer <= 0.0f) return;

    hold.interpolationCollisionTimer -= deltaTime;
    hold.interpolationFactor = Lerp(InterpolationFactorCollided, InterpolationFactorDefault,
                                    1.0f - hold.interpolationCollisionTimer / InterpolationErrorTime);
    if (hold.interpolationCollisionTimer <= 0.0f) {
        hold.interpolationErrorDist = InterpolationErrorDistDefault;
    }
}

void FollowerDriver::Drive(UserInput input, float stateAge) {
    if (_follower->HasTrack()) {
        _follower->CenterTrack().Compute(_follower->Body().GroundPosition());
        input.steeringAngle = AssistSteering(input.steeringAngle, stateAge);
    }
    if (stateAge > FollowerIgnoreBreakAfterSec) {
        input.brakeIntensity = 0.0f;
        input.thrust = 1.0f;
    }
    _follower->GetCollisionResolution().CopyTo(input);
    _follower->ApplyInput(input);
    _follower->ResetCollisionResolution();
}

// The longer the server is silent, the more the track steers in place of the last known input.
float FollowerDriver::AssistSteering(float steeringAngle, float stateAge) const {
    RaceLineTracker& track = _follower->CenterTrack();
    const Vector3& position = _follower->Body().GroundPosition();
    const Vector2 forward = _follower->Body().Forward().Xz();
    const TrackPoint ahead = track.GetPointAhead(AssistLookAhead);

    if (stateAge >= LostStateAge && Distance(position, track.CurrentPoint().point) > LostDistance) {
        return SignedAngle((ahead.point - position).Xz(), forward);
    }
    const float alongTrack = SignedAngle(ahead.direction.Xz(), forward);
    if (alongTrack - steeringAngle > 2.0f * _leader.CurrentCarInfo().maxSteerAngle) return steeringAngle;
    return Lerp(steeringAngle, alongTrack, std::sqrt(Clamp01(stateAge - AssistDelay)));
}

void FollowerDriver::Pull(float factor) {
    _follower->Rb().Lerp(_leader.Rb(), factor);
    _follower->Body().SyncToRigidBody(_follower->Rb());
}

// A follower far off jumps. One that stays off is probably stuck behind a car, and may ghost through it.
void FollowerDriver::CorrectError(const UserInput& leaderInput, bool isFresh) {
    const float distance = Distance(_follower->Rb().position, _leader.Rb().position);
    const bool isOff = distance > _follower->interpolationErrorInfo.interpolationErrorDist;
    _errorCount = Clamp(_errorCount + (isOff ? 1 : -1), 0, MaxErrorCount);

    const bool jump = distance > JumpDistance;
    if (!isFresh || !(jump || _errorCount == MaxErrorCount)) return;
    if (jump) {
        Snap();
        _follower->ApplyInput(leaderInput);
    }
    _errorCount = 0;
    _lastGhostTime = NetTime::SampledTime();
    _leader.SetReconciliateFlagCache(true);
}

}  // namespace velkor
