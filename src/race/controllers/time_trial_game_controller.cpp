/*
 * Runs a race against the clock, from the countdown to the results screen. Each fixed step moves
 * the cars and then, while progress is tracked, updates it; Lapped counts a crossing, checks for
 * the end of the race and refreshes the local player's HUD. Server and client share one countdown.
 */
#include "race/controllers/time_trial_game_controller.h"

#include "track/track_controller.h"

namespace velkor {

void TimeTrialGameController::InitClientAssets() {
    ACircuitGameController::InitClientAssets();
    Camera().TrackSceneLoaded();
}

void TimeTrialGameController::SetupHud() {
    UseHud(Screens().ShowTimeTrialHud(*_trackController, Config(), Online()));
}

void TimeTrialGameController::StartCountDownServer(std::function<void()> onEnd, float seconds) {
    StartCountDownClient(std::move(onEnd), seconds);
}

void TimeTrialGameController::StartCountDownClient(std::function<void()> onEnd, float seconds) {
    // Set at once, while the routine may still be waiting for the scenes.
    _state.currentState = State::Countdown;
    StartRoutine(CountDown(std::move(onEnd), seconds));
}

Routine TimeTrialGameController::CountDown(std::function<void()> onEnd, float seconds) {
    co_await WaitForScenes();
    _hud.common->SetCountdownHud(true);
    _hud.common->StartCountDown(seconds, false);
    Scene().StartLights(seconds);
    co_await WaitFromLoad(seconds);
    _hud.common->SetRaceHud(true);
    // The state can be back at Ready by the time the wait ends; the music then stays off, but
    // onEnd is called all the same.
    if (_state.currentState != State::Ready) Scene().PlayTrackMusic();
    if (onEnd) onEnd();
}

void TimeTrialGameController::OnFixedStep() {
    if (!BeginStep()) return;
    UpdateCarPhysics();
    if (IsTrackingProgress()) UpdateRaceProgress();
}

void TimeTrialGameController::Lapped(RaceCarState& car) {
    if (!CountLap(car)) return;
    // The end is checked on server and client alike; what follows is skipped on a server.
    FinishRaceIfAllFinished();
    if (IsServer()) return;
    RecordLapAnalytics(car);
    UpdateLocalPlayerLapInfo(car, false);
}

void TimeTrialGameController::UpdateLocalPlayerLapInfo(const RaceCarState& car, bool silent) {
    if (!IsLocalPlayer(car.clientId)) return;
    ShowLapTimes(car);
    ShowLapNumber(car, silent);
    // The last lap's time and number are shown before this point, so a finishing car gets them as
    // well as the finished panel.
    if (!car.finished) return;
    DisableInputHandler(car.clientId);
    Scene().StopTrackMusic();
    _hud.common->ShowFinishedPanel();
}

std::vector<DriverInfo> TimeTrialGameController::SyncRaceEnd(RaceState& state) {
    Screens().DismissAllPopUps();
    for (const auto& [id, car] : state.carStates) {
        if (auto* analytics = FindValue(_raceAnalytics.cars, id)) analytics->finalPlacement = car->rank;
        if (DriverInfo* driver = _roster.FindDriver(id)) {
            // Every driver is placed first, whereas the analytics above keep the car's actual
            // rank.
            driver->finalPosition = 1;
            driver->lapTimes = state.EndLapTimesOf(id);
        }
    }
    Screens().ShowTimeTrialResults(state, Config());
    return DriverList();
}

}  // namespace velkor
