#pragma once

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "race/presentation/screen_requests.h"

namespace velkor {

class ICar;
struct RaceCarState;

/// The signal bars of a latency in seconds.
LatencyClass GetLatency(float latency);

/// The HUD of a race on a client, as the race feeds it: the local player's lap times and lap number, clock,
/// speed, place and lag, and every car on the minimap. A server's race has none.
class RaceHudPresenter {
public:
    RaceHud& Hud() { return _hud; }
    /// They end with the HUD.
    Subscriptions& HudSubscriptions() { return _subscriptions; }

    /// Takes a HUD, which may close itself.
    void Use(RaceHud hud);
    /// From now on the HUD's calls go to the do-nothing twins.
    void Clean();

    /// What the HUD shows before the first lap; a best lap below a second stands for none.
    void ShowStart(float bestLapTime, int numberOfLaps, bool circuit);
    /// Shows the last and the best lap time; true when the last is a new best.
    bool ShowLapTimes(const RaceCarState& car);
    void ShowLapNumber(const RaceCarState& car, bool silent, int numberOfLaps, bool circuit);
    /// Once a frame while the local car is in a race that has not been called off.
    void ShowStanding(const RaceCarState& local, float speed, bool inRace,
                      const OrderedMap<ClientId, Ref<ICar>>& cars);

private:
    RaceHud _hud;
    Subscriptions _subscriptions;
    float _bestLapTime = 0.0f;  ///< s
};

}  // namespace velkor
