#pragma once

#include <memory>
#include <optional>

namespace velkor {

/// How hard a bot drives. Difficulty is nothing more than this.
class BotBehaviourConfig {
public:
    BotBehaviourConfig(float maxThrust, float maxBreak, float breakPointDistMultiplier)
        : _maxThrust(maxThrust), _maxBreak(maxBreak), _breakPointDistMultiplier(breakPointDistMultiplier) {}
    virtual ~BotBehaviourConfig() = default;

    static std::shared_ptr<const BotBehaviourConfig> Default() { return Lerp(1.0f); }
    static std::shared_ptr<const BotBehaviourConfig> NoThrust();
    /// Scales thrust and brake alike.
    static std::shared_ptr<const BotBehaviourConfig> Lerp(float factor);

    float MaxThrust() const { return _maxThrust; }
    float MaxBreak() const { return _maxBreak; }
    /// Scales the distance before a curve at which a bot without the brake assist starts to brake.
    float BreakPointDistMultiplier() const { return _breakPointDistMultiplier; }

    /// The thrust for a bot so many metres ahead of the local player; nothing when it should not change.
    virtual std::optional<float> MaxThrustAt(float /*lead*/, float /*progression*/) const {
        return std::nullopt;
    }

private:
    float _maxThrust;
    float _maxBreak;
    float _breakPointDistMultiplier;
};

/// A bot that eases off as it pulls away from the local player.
class DynamicBotBehaviourConfig final : public BotBehaviourConfig {
public:
    DynamicBotBehaviourConfig(float maxDistanceAhead, float maxDistanceBehind, float maxThrust,
                              float minThrust, float maxBreak, float breakPointDistMultiplier,
                              float minProgressToUpdateDynamic);

    /// What the bots of an offline race share.
    static std::shared_ptr<const BotBehaviourConfig> Offline();

    std::optional<float> MaxThrustAt(float lead, float progression) const override;

private:
    float _maxDistanceAhead;   ///< m of lead from which it drives at its least
    float _maxDistanceBehind;  ///< m of lag from which it drives at its most
    float _minThrust;
    float _minProgressToUpdateDynamic;  ///< laps
};

}  // namespace velkor
