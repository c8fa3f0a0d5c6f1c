#pragma once

#include <array>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace velkor {

class GameContext;
struct UIContext;

enum class CheatsGroup {
    Flow,
    FTUE,
    Profile,
    Store,
    Training,
    FeaturePreview,
    CameraConfig,
    GameplayInput,
    Miscellaneous,
    MatchRecord
};
VELKOR_ENUM_NAMES(CheatsGroup, Flow, FTUE, Profile, Store, Training, FeaturePreview, CameraConfig,
                  GameplayInput, Miscellaneous, MatchRecord);

/// What a debug panel would list: groups of cheats, each behind a toggle. No group has any yet.
class DebugOptions {
public:
    struct CheatsToggle {
        bool show = false;
    };

    static DebugOptions& Current() { return Service<DebugOptions>(); }

    /// The contexts must last for the rest of the run. It switches every toggle off.
    void Init(GameContext& game, UIContext& ui) {
        gameContext = &game;
        uiContext = &ui;
        _toggles = {};
    }

    CheatsToggle& Toggle(CheatsGroup group) { return _toggles[static_cast<size_t>(group)]; }
    void OnPropertyChanged(const std::string& propertyName) { PropertyChanged(*this, propertyName); }

    GameContext* gameContext = nullptr;
    UIContext* uiContext = nullptr;
    Event<DebugOptions&, const std::string&> PropertyChanged;

private:
    std::array<CheatsToggle, EnumValues<CheatsGroup>.size()> _toggles;
};

}  // namespace velkor
