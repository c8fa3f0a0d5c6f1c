#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "car/control/car_role.h"
#include "car/control/latency_meter.h"
#include "car/control/predicted_car.h"

namespace velkor {

class CarPhysicsStep;
class ICarStateKeeper;

/// The server's copy of a racer. A human's steps once for each input that arrives, unless the AI drives it,
/// when it steps at once on the AI's input.
class ServerCar final : public ICarRole {
public:
    ServerCar(ICar& car, CarPhysicsStep& step, const std::shared_ptr<ICarStateKeeper>& stateKeeper);

    /// While the AI drives, inputs from the racer are stale.
    void SetDrivenByAI(bool drivenByAI);

    bool StepsItself() const override { return _drivenByAI; }
    void Step() override { _ai->Step(); }
    float ReportedLatency(float) const override { return _latency.Mean(); }
    /// Steps the car, unless the input is stale or no honest client could have sent it.
    void ReceiveInput(const UserInput& input) override;
    void SetSlipStreamingFactor(float factor) override;

    /// Adds a sample, in seconds, to the mean latency that the car reports.
    void AddLatency(float seconds) { _latency.Add(seconds); }

private:
    bool MayClaimSlipStream() const;

    // What every step reads lies first, before the AI, most of which a step does not read: the AI's own
    // `has_value` lies at its end.
    ICar& _car;
    CarPhysicsStep& _step;
    const std::shared_ptr<ICarStateKeeper>& _stateKeeper;
    bool _drivenByAI = false;  ///< whether `_ai` has a value
    LatencyMeter _latency;
    double _lastNonZeroStreamingFactorTime = -std::numeric_limits<double>::infinity();
    std::optional<PredictedCar> _ai;
};

}  // namespace velkor
