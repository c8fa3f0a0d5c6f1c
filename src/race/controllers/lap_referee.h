#pragma once

#include <vector>

#include "race/controllers/race_standings.h"

namespace velkor {

/// The rules of a race over laps: it counts each crossing of the line, runs the race's clocks and says when
/// the race is over. It knows nothing of the cars' bodies or of the screen.
class LapReferee {
public:
    /// What a crossing of the line counted for.
    struct Crossing {
        bool counted = false;        ///< false for the crossing that begins the first lap
        bool firstToFinish = false;  ///< the car has finished, and no other had
    };

    /// Once the track is known: a point-to-point track is one lap long.
    void Setup(int numberOfLaps, bool circuit);
    void AddCar(ClientId id);

    RaceStandings& Standings() { return _standings; }
    const RaceStandings& Standings() const { return _standings; }

    /// One step of `seconds` with the cars still to come. True once the race has waited too long for them.
    bool Wait(float seconds);
    /// One step of `seconds` of racing: the race's time and each car's lap time run. True once the others
    /// have had their time to finish after the first.
    bool Run(RaceState& state, float seconds);

    /// Counts the lap and records its time.
    Crossing CountLap(RaceCarState& car);
    static bool AllFinished(const RaceState& state);
    /// Writes the lap times into `state` and ends the race.
    void Finish(RaceState& state) const;

private:
    /// The sum behind a car's lap clock.
    struct LapClock {
        ClientId id = 0;
        double sum = 0.0;  ///< s
    };
    LapClock& LapClockOf(ClientId id);

    RaceStandings _standings;
    int _numberOfLaps = 0;
    bool _circuit = true;
    bool _firstRacerFinished = false;
    float _waitingTimer = 0.0f;     ///< s
    float _finishRaceTimer = 0.0f;  ///< s since the first car finished
    /// The sums of the steps that the race's clock and each car's lap clock stand for: their floats are these
    /// rounded, so that they gain nothing from one step to the next.
    double _raceClock = 0.0;  ///< s
    std::vector<LapClock> _lapClocks;
};

}  // namespace velkor
