#pragma once

#include <functional>

#include "car/race_car_state.h"
#include "engine/math/vector.h"

namespace velkor {

/// What a race whose cars carry abilities also does: the versus race and the tutorial.
class IAbilityRace {
public:
    /// True when the ability was fired.
    virtual bool OnReceiveUseAbility(int slot, ClientId netId, float netTime, ClientId owner,
                                     Vector3 position) = 0;
    virtual void OnReceiveDestroyAbilityClient(ClientId netId) = 0;
    virtual void OnAbilityFinished(std::function<void(ClientId netId)> callback) = 0;
    virtual void OnPlayerPressAbility(std::function<void(int slot)> callback) = 0;

protected:
    ~IAbilityRace() = default;
};

/// What a race whose racers send each other emoji also does: the versus race.
class IEmojiRace {
public:
    virtual void OnReceiveEmojiClient(int emojiId, ClientId sender) = 0;
    virtual void OnPlayerPressEmoji(std::function<void(int emojiId)> callback) = 0;

protected:
    ~IEmojiRace() = default;
};

/// What a race whose close finishes play out before the results also does: the versus race.
class IPhotoFinishRace {
public:
    /// True while a photo finish plays, which the results wait for.
    virtual bool IsOnPhotoFinish() const = 0;

protected:
    ~IPhotoFinishRace() = default;
};

}  // namespace velkor
