/*
 * Passes the local player's race figures on to whichever HUD is in use. `Use` installs one and
 * `Clean` puts the defaults back when it closes, so the `Show` methods call it without checking.
 * The best lap is kept here, not in the HUD: `ShowStart` seeds it and `ShowLapTimes` improves it.
 */
#include "race/presentation/race_hud_presenter.h"

#include "car/car.h"
#include "car/race_car_state.h"
#include "race/presentation/race_display.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

/// A best lap below this stands for none.
constexpr float MinLapSeconds = 1.0f;

}  // namespace

LatencyClass GetLatency(float latency) {
    // A latency on a bound falls into the worse class: 0.3 s is `Medium` and 0.5 s is `Bad`.
    if (latency < 0.1f) return LatencyClass::Excellent;
    if (latency < 0.3f) return LatencyClass::Good;
    return latency < 0.5f ? LatencyClass::Medium : LatencyClass::Bad;
}

void RaceHudPresenter::Use(RaceHud hud) {
    // Must come first: otherwise the old HUD's closing would still call `Clean` and throw out the
    // new one. It also ends what others added through `HudSubscriptions`, so they subscribe after
    // `Use`.
    _subscriptions.Clear();
    _hud = std::move(hud);
    _subscriptions += _hud.common->OnClosed.Subscribe([this] { Clean(); });
}

void RaceHudPresenter::Clean() {
    _subscriptions.Clear();
    _hud = {};
}

void RaceHudPresenter::ShowStart(float bestLapTime, int numberOfLaps, bool circuit) {
    _bestLapTime = bestLapTime;
    _hud.common->SetBestLapText(bestLapTime);
    _hud.common->SetTimerText(0.0f);
    _hud.common->SetLastLapText(0.0f);
    _hud.common->SetSpeedText(0.0f);
    _hud.common->SetLaps(1, numberOfLaps, circuit);
}

bool RaceHudPresenter::ShowLapTimes(const RaceCarState& car) {
    // A correction from the server brings us here before any lap has a time.
    const bool improved =
        car.lastLapTime > 0.0f && (_bestLapTime < MinLapSeconds || _bestLapTime > car.lastLapTime);
    // With no best yet, a lap of 62.5 s becomes the best; a following 63.0 s, or 62.5 s again,
    // does not count as an improvement.
    if (improved) _bestLapTime = car.lastLapTime;
    _hud.common->SetBestLapText(_bestLapTime);
    _hud.common->SetLastLapText(car.lastLapTime);
    return improved;
}

void RaceHudPresenter::ShowLapNumber(const RaceCarState& car, bool silent, int numberOfLaps, bool circuit) {
    // `lap` counts from zero, hence the + 1 below. A negative lap has no number to show, and a
    // finished car keeps the one shown last.
    if (car.finished || car.lap < 0) return;
    _hud.common->SetLaps(car.lap + 1, numberOfLaps, circuit);
    if (!silent) _hud.common->ShowLapTip(car.lap + 1, numberOfLaps);
}

void RaceHudPresenter::ShowStanding(const RaceCarState& local, float speed, bool inRace,
                                    const OrderedMap<ClientId, Ref<ICar>>& cars) {
    _hud.common->SetTimerText(local.lapTime);
    _hud.common->SetSpeedText(speed);
    _hud.versus->SetPositionText(local.rank);
    _hud.versus->SetLag(inRace && GetLatency(local.state->latency) == LatencyClass::Bad);

    int opponents = 0;
    for (const auto& [id, car] : cars) {
        const bool isLocal = id == local.clientId;
        // The minimap gets the car's point on the centre track, not its own position. Opponents
        // are numbered in map order without the local car: of the ids 4, 7 and 9 with 7 local, 4
        // gets index 0 and 9 gets 1.
        _hud.common->UpdatePlayerPos(car->CenterTrack().CurrentPoint().point, isLocal, opponents);
        if (!isLocal) ++opponents;
    }
}

}  // namespace velkor
