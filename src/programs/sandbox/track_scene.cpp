/*
 * Shows a dressed track through a camera that waits for the start lights and then flies along the
 * road. TrackScene starts the lights and hands the track to LapFlight, which places the camera
 * anew in each update.
 */
#include "art/world/track_scenery.h"
#include "engine/input/input.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "programs/sandbox/sandbox_scenes.h"
#include "race/trackside/start_lights_controller.h"
#include "track/built_track.h"
#include "track/track_library.h"

namespace velkor::sandbox {
namespace {

// Negative, so the flight begins 26 m before the track's zero point.
constexpr float GridDistance = -26.0f;  // m
constexpr float CountdownSeconds = 3.0f;
constexpr float CruiseSpeed = 40.0f;  // m/s
constexpr float SpeedChange = 30.0f;  // m/s²
constexpr float EyeHeight = 2.6f;     // m
constexpr float LookAhead = 22.0f;    // m

/// Waits on the grid for the lights, and then laps at the height of a chase camera.
class LapFlight : public Component {
public:
    explicit LapFlight(std::shared_ptr<const BuiltTrack> track) : _track(std::move(track)) {}

private:
    void OnUpdate() override {
        const Input& input = Service<Input>();
        // Both keys together cancel out. The speed has no limits: from 40 m/s, holding Down for
        // about 1.3 s stops the camera, and longer sends it backwards. Changes made during the
        // countdown count too.
        _speed += SpeedChange * Time::Delta() * (input.IsHeld(Key::Up) - input.IsHeld(Key::Down));
        // The distance is not wrapped here, so PoseAt has to take negative values and ones beyond
        // a lap.
        if (Time::Now() > CountdownSeconds) _distance += _speed * Time::Delta();
        GetTransform().SetPosition(_track->PoseAt(_distance).position + Vector3::Up * EyeHeight);
        GetTransform().LookAt(_track->PoseAt(_distance + LookAhead).position + Vector3::Up);
    }

    std::shared_ptr<const BuiltTrack> _track;
    float _distance = GridDistance;
    float _speed = CruiseSpeed;
};

}  // namespace

void TrackScene(const Options& options) {
    const auto track = Service<TrackLibrary>().Get(options.track.value_or("seaview"));
    // The lights and LapFlight share CountdownSeconds, which keeps the departure in step with
    // them.
    DressTrack(*track).startLights->StartCountDown(CountdownSeconds);
    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag(Camera::MainTag);
    eye.AddComponent<Camera>();
    eye.AddComponent<LapFlight>(track);
}

}  // namespace velkor::sandbox
