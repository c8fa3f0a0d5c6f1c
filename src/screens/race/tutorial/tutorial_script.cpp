/*
 * Gives tutorial scripts their gates: AddGate turns a distance along the track into a trigger box
 * across the road that runs a callback when the player's car enters. The base also passes the
 * coach HUD's speed requests on as its own event, so the race listens to the script alone.
 */
#include "screens/race/tutorial/tutorial_script.h"

#include "car/car_factory.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"
#include "race/trackside/collider_event_trigger.h"
#include "screens/race/tutorial/hud_tutorial_controller.h"
#include "track/built_track.h"

namespace velkor {
namespace {

constexpr float GateHeight = 16.0f;  // m, half of it below the road
constexpr float GateDepth = 2.0f;    // m

}  // namespace

// The relay subscribes through the member _hudTutorial, initialised before it, because the
// parameter has been moved from by then. The track is held by reference and must outlive the
// script.
ATutorialScript::ATutorialScript(const BuiltTrack& track, std::shared_ptr<HudTutorialController> hudTutorial)
    : _hudTutorial(std::move(hudTutorial)),
      _track(track),
      _speedRelay(_hudTutorial->EventSetGameSpeed.Subscribe(
          [this](float speed, float transition) { EventSetGameSpeed(speed, transition); })) {}

SceneObject& ATutorialScript::AddGate(float distance, std::function<void()> onEnter) {
    const TrackSample& cut = _track.Sample(RoundToInt(distance / BuiltTrack::SampleSpacing));
    const float left = cut.Side(TrackSide::Left).wallOffset;
    const float right = cut.Side(TrackSide::Right).wallOffset;
    // Centres the gate between walls that may be unequally far away: with 6 m on the left and 10 m
    // on the right the offset is 2, and a box 16 m wide reaches both.
    const TrackPose pose = _track.PoseAt(distance, (right - left) / 2.0f);

    SceneObject& gate = SceneObject::Create("Gate", &Owner());
    gate.GetTransform().SetPosition(pose.position);
    gate.GetTransform().SetRotation(pose.rotation);
    auto& box = gate.AddComponent<BoxCollider>(Vector3{}, Vector3{left + right, GateHeight, GateDepth},
                                               Solidity::Trigger);
    auto& trigger = gate.AddComponent<ColliderEventTrigger>(
        box, std::vector{std::string(CarFactory::PlayerTag)}, ColliderEventTrigger::Contacts{.enter = true});
    trigger.EventEnterTrigger.Connect([&gate, onEnter = std::move(onEnter)] {
        gate.SetActive(false);
        onEnter();
    });
    return gate;
}

}  // namespace velkor
