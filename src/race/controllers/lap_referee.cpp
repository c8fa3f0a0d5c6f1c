#include "race/controllers/lap_referee.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float WaitingAbortSeconds = 60.0f;
constexpr float SecondsToFinishAfterFirst = 10.0f;

/// The sum of steps that a clock's float stands for. Added up in floats, a clock gains about a millisecond a
/// lap; so each clock keeps the sum of its steps beside it and shows that sum rounded. A float that is not
/// the rounded sum was set from elsewhere (a lap's end, or the server's time, which a client takes when its
/// own strays) and starts a new sum: from its count of whole steps when it stands on the step grid, so that a
/// clock which runs in whole steps holds the float nearest to its count times the step, as the server's does.
double SumOf(float clock, double sum) {
    constexpr double Step = Time::FixedStep;
    if (static_cast<float>(sum) == clock) return sum;
    const double steps = std::round(clock / Step);
    return static_cast<float>(steps * Step) == clock ? steps * Step : clock;
}

void Advance(float& clock, double& sum, float seconds) {
    sum = SumOf(clock, sum) + seconds;
    clock = static_cast<float>(sum);
}

}  // namespace

void LapReferee::Setup(int numberOfLaps, bool circuit) {
    _numberOfLaps = numberOfLaps;
    _circuit = circuit;
}

void LapReferee::AddCar(ClientId id) {
    _standings.AddCar(id, _circuit ? _numberOfLaps : 1);
    LapClockOf(id);
}

LapReferee::LapClock& LapReferee::LapClockOf(ClientId id) {
    const auto clock = std::ranges::find(_lapClocks, id, &LapClock::id);
    return clock != _lapClocks.end() ? *clock : _lapClocks.emplace_back(LapClock{.id = id});
}

bool LapReferee::Wait(float seconds) {
    _waitingTimer += seconds;
    return _waitingTimer > WaitingAbortSeconds;
}

bool LapReferee::Run(RaceState& state, float seconds) {
    Advance(state.raceTime, _raceClock, seconds);
    for (const auto& [id, car] : state.carStates) Advance(car->lapTime, LapClockOf(id).sum, seconds);
    if (!_firstRacerFinished) return false;
    _finishRaceTimer += seconds;
    return _finishRaceTimer >= SecondsToFinishAfterFirst;
}

LapReferee::Crossing LapReferee::CountLap(RaceCarState& car) {
    car.lap = _circuit ? car.lap + 1 : 1;
    if (car.lap < 1) return {};

    car.lastLapTime = std::exchange(car.lapTime, 0.0f);
    car.finished = !_circuit || car.lap >= _numberOfLaps;
    _standings.RegisterLapTime(car);
    return {.counted = true, .firstToFinish = car.finished && !std::exchange(_firstRacerFinished, true)};
}

bool LapReferee::AllFinished(const RaceState& state) {
    return std::ranges::all_of(state.carStates, [](const auto& entry) { return entry.second->finished; });
}

void LapReferee::Finish(RaceState& state) const {
    state.raceEndLapTimes = _standings.LapTimes();
    RaceState::TopSpeeds& speeds = state.raceEndTopSpeeds.emplace();
    for (const auto& [id, car] : state.carStates) speeds[id] = car->maxSpeed;
    state.currentState = RaceState::State::Finished;
}

}  // namespace velkor
