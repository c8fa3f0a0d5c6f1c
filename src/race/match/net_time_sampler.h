#pragma once

#include <memory>
#include <vector>

#include "car/state/user_input.h"
#include "engine/core/ref.h"

namespace velkor {

class ICar;

/// Fixes the network time that one step of a race runs at.
class INetTimeSampler {
public:
    virtual ~INetTimeSampler() = default;

    /// The local player's car.
    virtual void SetCar(ICar& car) = 0;
    virtual void Sample() = 0;
};

/// Takes the time from the live network clock.
class NetTimeSampler final : public INetTimeSampler {
public:
    void SetCar(ICar&) override {}
    void Sample() override;
};

/// Takes the time from the recorded input that the car is about to replay.
class ReplayNetTimeSampler final : public INetTimeSampler {
public:
    explicit ReplayNetTimeSampler(std::shared_ptr<const std::vector<UserInput>> inputs);
    ~ReplayNetTimeSampler() override;

    void SetCar(ICar& car) override;
    void Sample() override;

private:
    std::shared_ptr<const std::vector<UserInput>> _inputs;
    Ref<ICar> _car;
};

/// Leaves the time as it is.
class NullNetTimeSampler final : public INetTimeSampler {
public:
    void SetCar(ICar&) override {}
    void Sample() override {}
};

}  // namespace velkor
