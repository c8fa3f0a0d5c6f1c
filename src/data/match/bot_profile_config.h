#pragma once

#include <string>

namespace velkor {

/// A bot racer's habits.
struct BotProfileConfig {
    std::string name;
    bool useBrakeAssist = false;
    float collisionAvoidStrength = 0.0f;
    int emojiCooldown = 0;    ///< fixed steps
    int abilityCooldown = 0;  ///< fixed steps

    /// For a bot that no backend has tuned.
    static BotProfileConfig Standard(std::string name) { return {std::move(name), true, 1.0f, 500, 200}; }

    void Fields(auto& field) {
        field("Name", name);
        field("UseBrakeAssist", useBrakeAssist);
        field("CollisionAvoidStrength", collisionAvoidStrength);
        field("EmojiCooldown", emojiCooldown);
        field("AbilityCooldown", abilityCooldown);
    }
};

}  // namespace velkor
