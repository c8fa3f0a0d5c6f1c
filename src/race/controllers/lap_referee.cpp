#include "race/controllers/lap_referee.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float WaitingAbortSeconds = 60.0f;
constexpr float SecondsToFinishAfterFirst = 10.0f;

/// A clock that has run in whole fixed steps holds the float nearest to its count of steps times the step, so
/// that a lap reads what it lasted however many steps it took: summed in floats, it would gain about a
/// millisecond a lap. The count is read back from the clock itself, so the time that the server sends carries
/// it to the clients as it is. A clock off the grid, which a slowed or held step leaves, adds as it is.
float Advanced(float clock, float seconds) {
    constexpr double Step = Time::FixedStep;
    const double steps = std::round(clock / Step);
    if (seconds != Time::FixedStep || static_cast<float>(steps * Step) != clock) return clock + seconds;
    return static_cast<float>((steps + 1) * Step);
}

}  // namespace

void LapReferee::Setup(int numberOfLaps, bool circuit) {
    _numberOfLaps = numberOfLaps;
    _circuit = circuit;
}

bool LapReferee::Wait(float seconds) {
    _waitingTimer += seconds;
    return _waitingTimer > WaitingAbortSeconds;
}

bool LapReferee::Run(RaceState& state, float seconds) {
    state.raceTime = Advanced(state.raceTime, seconds);
    for (const auto& [id, car] : state.carStates) car->lapTime = Advanced(car->lapTime, seconds);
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
