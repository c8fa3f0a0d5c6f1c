#pragma once

#include <string_view>

namespace velkor {

class ICar;

/// Watches one car for one way of leaving the playable world. Once it has seen that, it says so until Reset.
class ICarHealthChecker {
public:
    virtual ~ICarHealthChecker() = default;

    virtual std::string_view LogId() const = 0;
    virtual bool Healthy(const ICar& car) = 0;
    virtual void Reset() = 0;
};

/// Sees a car drop below the world.
class HealthCheckWorldFloorPosition final : public ICarHealthChecker {
public:
    std::string_view LogId() const override { return "HealthCheckWorldFloorPosition"; }
    bool Healthy(const ICar& car) override;
    void Reset() override { _healthy = true; }

private:
    bool _healthy = true;
};

/// Sees a car spend too long with no wheel on the ground.
class HealthCheckInfiniteFalling final : public ICarHealthChecker {
public:
    std::string_view LogId() const override { return "HealthCheckInfiniteFalling"; }
    bool Healthy(const ICar& car) override;
    void Reset() override;

private:
    bool _healthy = true;
    int _jumpCount = 0;
};

}  // namespace velkor
