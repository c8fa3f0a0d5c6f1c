#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "car/presentation/car_display.h"
#include "car/presentation/photo_finish_car.h"
#include "car/race_car_state.h"
#include "engine/core/ref.h"

namespace velkor {

class ICar;

/// A close finish of the local player, in which the cars' models leave their physics for a staged run over
/// the line that waits for the official result.
class PhotoFinish {
public:
    /// A car on the track when the local player nears the line.
    struct Contender {
        const RaceCarState& state;
        ICar& car;
        ICarVisual& visual;
    };

    static constexpr float LastMeters = 15.0f;

    /// Hands every visual its run. Does nothing, and returns false, when no rival is close to `local`.
    bool Stage(const Contender& local, std::span<const Contender> everyone);
    bool IsStaged() const { return !_runs.empty(); }

    /// Orders the close cars by the result and lets the waiting ones go; only the first call does anything.
    void Resolve(int localRank, const std::function<std::optional<int>(ClientId)>& rankOf);

private:
    struct Run {
        ClientId id;
        std::shared_ptr<PhotoFinishCar> path;
        Ref<ICarVisual> visual;
    };

    std::vector<Run> _runs;
    bool _resolved = false;
};

}  // namespace velkor
