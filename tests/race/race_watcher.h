#pragma once

#include <string>
#include <utility>
#include <vector>

#include "car/presentation/car_display.h"
#include "car/presentation/photo_finish_car.h"
#include "race/presentation/client_race_dependencies.h"

namespace velkor {

/// A car's visual that keeps what a photo finish tells it.
class WatchedCarVisual final : public NullCarVisual {
public:
    void SetPhotoFinishCar(std::shared_ptr<const PhotoFinishCar> path) override { run = std::move(path); }
    void StartPhotoFinishAnimation(float) override { running = true; }

    std::shared_ptr<const PhotoFinishCar> run;
    bool running = false;
};

/// Plays the client around a race, and notes the things that a player would see happen, in order.
class RaceWatcher {
public:
    /// Installs itself as the scene and the screens of `client`. It must outlive the race.
    explicit RaceWatcher(ClientRaceDependencies& client);

    /// Hands over the notes taken since the last call.
    std::vector<std::string> Take() { return std::exchange(_notes, {}); }

    RaceHud hud;
    float loadSeconds = 0.0f;  ///< how long the scenes take
    /// What the HUD has shown as the last lap, each time it changed, and what it shows as the best, in s.
    std::vector<float> lastLapsShown;
    float bestLapShown = 0.0f;
    /// How often the running lap clock has gone back by more than a second.
    int timerResets = 0;

private:
    class Scene;
    class Screens;

    std::vector<std::string> _notes;
};

}  // namespace velkor
