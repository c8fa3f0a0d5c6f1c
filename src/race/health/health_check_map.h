#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "car/race_car_state.h"
#include "race/health/car_health_checkers.h"

namespace velkor {

/// Hears of every car that a health check puts back.
class IHealthReporter {
public:
    virtual ~IHealthReporter() = default;

    virtual void Report(std::string_view logId, ClientId clientId, UniqueId matchId, UniqueId tourId) = 0;
};

/// Tells nobody.
class NullHealthReporter final : public IHealthReporter {
public:
    void Report(std::string_view, ClientId, UniqueId, UniqueId) override {}
};

/// Tells the log.
class LoggerHealthReporter final : public IHealthReporter {
public:
    void Report(std::string_view logId, ClientId clientId, UniqueId matchId, UniqueId tourId) override;
};

/// Puts the cars of a race back on the centre line when they leave the playable world.
class ICarHealthCheckerMap {
public:
    virtual ~ICarHealthCheckerMap() = default;

    /// After each step of a car that has been added.
    virtual void SolveHealth(ClientId clientId, UniqueId matchId, UniqueId tourId, ICar& car) = 0;
    /// Adding a car again starts its checks afresh.
    virtual void AddCar(ClientId clientId) = 0;
};

/// Checks nothing.
class NullHealthCheckerMap final : public ICarHealthCheckerMap {
public:
    void SolveHealth(ClientId, UniqueId, UniqueId, ICar&) override {}
    void AddCar(ClientId) override {}
};

/// Checks every car: for the server and for offline races.
class HealthCheckMap : public ICarHealthCheckerMap {
public:
    explicit HealthCheckMap(std::shared_ptr<IHealthReporter> reporter) : _reporter(std::move(reporter)) {}

    void SolveHealth(ClientId clientId, UniqueId matchId, UniqueId tourId, ICar& car) override;
    void AddCar(ClientId clientId) override;

protected:
    /// The body to check and put back for this car; null for none.
    virtual ICar* ToReset(ICar& car) const { return &car; }

private:
    struct Checkers {
        ClientId clientId = 0;
        HealthCheckWorldFloorPosition floor;
        HealthCheckInfiniteFalling falling;
    };

    Checkers* FindCheckers(ClientId clientId);

    std::shared_ptr<IHealthReporter> _reporter;
    /// A handful of cars, searched in a row: cheaper in each step than hashing the id.
    std::vector<Checkers> _checkers;
};

/// Checks only the followers of an online client; the server looks after the cars themselves.
class FollowerHealthCheckMap final : public HealthCheckMap {
public:
    using HealthCheckMap::HealthCheckMap;

private:
    ICar* ToReset(ICar& car) const override;
};

}  // namespace velkor
