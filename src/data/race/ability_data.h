#pragma once

#include <memory>
#include <string>

#include "data/injection/configured_asset.h"
#include "data/race/physics_stats_factor.h"
#include "data/sound_references.h"
#include "engine/core/enum_names.h"
#include "foundation/text/localizer.h"

namespace velkor {

enum class AbilityKind { Nitro, Emp, Spikes };
VELKOR_ENUM_NAMES(AbilityKind, Nitro, Emp, Spikes);

/// The numbers of one ability. How a game mode charges the energy bar is `GameData::AbilityConfig`.
struct AbilityTuning {
    static constexpr std::string_view TypeName = "AbilityConfig";

    int type = 0;
    int energyCost = 0;  ///< units of the energy bar
    float durationSeconds = 0.0f;
    float cooldown = 0.0f;  ///< s
    PhysicsStatsFactor physicsStatsFactor;

    void Fields(auto& field) {
        field("type", type);
        field("energyCost", energyCost);
        field("durationSeconds", durationSeconds);
        field("cooldown", cooldown);
        field("physicsStatsFactor", physicsStatsFactor);
    }
};

struct EmpAbility {
    float radius = 40.0f;                    ///< m
    float disableAbilitiesDuration = 10.0f;  ///< s
    float alertTime = 2.0f;                  ///< s of warning before the pulse

    void Fields(auto& field) {
        field("radius", radius);
        field("disableAbilitiesDuration", disableAbilitiesDuration);
        field("alertTime", alertTime);
    }
};

struct SpikeAbility {
    float radius = 1.0f;          ///< m
    float affectDuration = 3.0f;  ///< s

    void Fields(auto& field) {
        field("radius", radius);
        field("affectDuration", affectDuration);
    }
};

/// One ability of the catalogue. Its kind picks the behaviour that a use of it runs.
struct AbilityData : ConfiguredAsset<AbilityTuning> {
    using AbilityConfig = AbilityTuning;
    class Item;

    AbilityKind kind = AbilityKind::Nitro;
    std::string titleKey;
    std::string icon;            ///< sprite name
    std::string iconActivating;  ///< sprite name
    std::string iconTag;         ///< sprite name
    std::string templateName;    ///< the device that a use leaves in the world; empty for none
    SoundEvent playCastEvent;
    SoundEvent playDeployEvent;
    SoundEvent playAffectedEvent;
    SoundEvent stopAffectedEvent;
    EmpAbility emp;       ///< read by the kind Emp
    SpikeAbility spikes;  ///< read by the kind Spikes

    std::string Title() const { return LocalizedText(titleKey); }

    void Fields(auto& field) {
        field("id", id);
        field("kind", kind);
        field("titleKey", titleKey);
        field("icon", icon);
        field("iconActivating", iconActivating);
        field("iconTag", iconTag);
        field("template", templateName);
        field("playCastEvent", playCastEvent);
        field("playDeployEvent", playDeployEvent);
        field("playAffectedEvent", playAffectedEvent);
        field("stopAffectedEvent", stopAffectedEvent);
        field("emp", emp);
        field("spikes", spikes);
    }
};

/// An ability that a racer owns.
class AbilityData::Item {
public:
    explicit Item(std::shared_ptr<const AbilityData> data, int level = 0)
        : _data(std::move(data)), _level(level) {}

    const std::shared_ptr<const AbilityData>& Data() const { return _data; }
    int Level() const { return _level; }
    UniqueId GetUniqueId() const { return _data->id; }

    int EnergyCost() const { return _data->config->energyCost; }
    float DurationSeconds() const { return _data->config->durationSeconds; }
    float Cooldown() const { return _data->config->cooldown; }
    PhysicsStatsFactor GetPhysicsStatsFactor() const { return _data->config->physicsStatsFactor; }

private:
    std::shared_ptr<const AbilityData> _data;
    int _level;
};

}  // namespace velkor
