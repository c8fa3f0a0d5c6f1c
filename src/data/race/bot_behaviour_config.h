#pragma once

#include <optional>

namespace velkor {

/// How a bot eases off as it pulls away from the local player.
struct DynamicBotBehaviourConfig {
    float maxDistanceAhead = 0.0f;            ///< m
    float maxDistanceBehind = 0.0f;           ///< m
    float minThrust = 0.0f;                   ///< factor
    float minProgressToUpdateDynamic = 0.0f;  ///< race progress
};

/// A bot's difficulty: factors on what it would otherwise do.
struct BotBehaviourConfig {
    float maxThrust = 1.0f;
    float maxBreak = 1.0f;
    float breakPointDistMultiplier = 1.0f;  ///< on its braking distance before a curve
    std::optional<DynamicBotBehaviourConfig> dynamic = std::nullopt;

    static constexpr BotBehaviourConfig Default() { return {}; }
    static constexpr BotBehaviourConfig NoThrust() { return {.maxThrust = 0.0f}; }
    static constexpr BotBehaviourConfig Lerp(float factor) {
        return {.maxThrust = factor, .maxBreak = factor};
    }
};

}  // namespace velkor
