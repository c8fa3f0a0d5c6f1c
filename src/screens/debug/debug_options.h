#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "screens/debug/cheats_containers.h"

namespace velkor {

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

/// Shows or hides one group of cheats on the debug panel.
class CheatsToggleBase {
public:
    virtual ~CheatsToggleBase() = default;

    virtual bool Show() const = 0;
    virtual void SetShow(bool show) = 0;
    /// The group, once it has been shown; null before.
    virtual CheatsContainerBase* Container() = 0;
};

/// A toggle before the game's contexts are known: it has no group to show.
class EmptyCheatsToggle final : public CheatsToggleBase {
public:
    bool Show() const override { return _show; }
    void SetShow(bool show) override { _show = show; }
    CheatsContainerBase* Container() override { return nullptr; }

private:
    bool _show = false;
};

/// Makes its group the first time it is shown, and keeps it while hidden, with what a tester set in it.
template <std::derived_from<CheatsContainerBase> T>
class CheatsToggle final : public CheatsToggleBase {
public:
    CheatsToggle(GameContext& game, UIContext& ui, FTUEContext& ftue)
        : gameContext(game), uiContext(ui), ftueContext(ftue) {}

    bool Show() const override { return _show; }
    void SetShow(bool show) override {
        _show = show;
        if (!show || _container) return;
        _container = std::make_unique<T>();
        _container->SetDependencies(gameContext, uiContext, ftueContext);
    }
    T* Container() override { return _container.get(); }

    GameContext& gameContext;
    UIContext& uiContext;
    FTUEContext& ftueContext;

private:
    std::unique_ptr<T> _container;
    bool _show = false;
};

/// What a debug panel lists: groups of cheats, each behind a toggle.
class DebugOptions {
public:
    DebugOptions();

    static DebugOptions& Current() { return Service<DebugOptions>(); }

    /// The contexts must last for the rest of the run. Every toggle starts hidden again, with no group.
    void Init(GameContext& game, FTUEContext& ftue, UIContext& ui);

    CheatsToggleBase& Toggle(CheatsGroup group) { return *_toggles[static_cast<size_t>(group)]; }
    void OnPropertyChanged(const std::string& propertyName) { PropertyChanged(*this, propertyName); }

    GameContext* gameContext = nullptr;
    FTUEContext* ftueContext = nullptr;
    UIContext* uiContext = nullptr;
    Event<DebugOptions&, const std::string&> PropertyChanged;

private:
    using Toggles = std::array<std::unique_ptr<CheatsToggleBase>, EnumValues<CheatsGroup>.size()>;

    void CreateContainers();

    Toggles _toggles;
};

}  // namespace velkor
