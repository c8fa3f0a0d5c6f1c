/*
 * A countdown is one routine that wakes each frame, compares the time left with the next count,
 * and ends by swapping red for green.
 */
#include "race/trackside/start_lights_controller.h"

#include "engine/scene/waits.h"

namespace velkor {
namespace {

constexpr int RedSeconds = 3;
constexpr float GreenSeconds = 5.0f;

}  // namespace

void StartLightsController::StartCountDown(float seconds) {
    StartRoutine(CountDown(seconds));
}

void StartLightsController::TestLights() {
    StartCountDown(RedSeconds);
}

Routine StartLightsController::CountDown(float seconds) {
    int nextCount = RedSeconds;
    for (float left = seconds - Time::Delta(); left > 0.0f; left -= Time::Delta()) {
        // At 2.9 seconds left the ceiling is 3, so nextCount drops to 2 and 3 - 2 = 1 lamp lights.
        if (nextCount == CeilToInt(left)) LightRed(RedSeconds - --nextCount);
        co_await NextFrame();
    }
    LightRed(0);
    _greenLights->SetActive(true);
    co_await Seconds(GreenSeconds);
    _greenLights->SetActive(false);
}

void StartLightsController::LightRed(size_t count) {
    for (size_t lamp = 0; lamp < _redLights.size(); ++lamp) _redLights[lamp]->SetActive(lamp < count);
}

}  // namespace velkor
