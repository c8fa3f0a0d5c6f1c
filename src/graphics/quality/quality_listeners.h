#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "graphics/quality/quality_listener.h"

namespace velkor {

/// The names of the game's quality parameters.
namespace QualityConstants {
inline constexpr std::string_view TargetFramerateMenu = "TargetFramerateMenu";
inline constexpr std::string_view TargetFramerateGamePlay = "TargetFramerateGamePlay";
inline constexpr std::string_view EngineQualityTier = "EngineQualityTier";
inline constexpr std::string_view CarUseCustomReflections = "CarUseCustomReflections";
inline constexpr std::string_view EnvironmentUseGradient = "EnvironmentUseGradient";
inline constexpr std::string_view EnvironmentUsePostFog = "EnvironmentUsePostFog";
inline constexpr std::string_view ShadowResolution = "ShadowResolution";
}  // namespace QualityConstants

/// Sets the target frame rate, which differs between menus and races.
class QualityListenerFrameRate : public IQualityListener {
public:
    QualityListenerFrameRate(std::function<bool()> isMatchRunning,
                             std::function<std::optional<int>()> storedFps)
        : _isMatchRunning(std::move(isMatchRunning)), _storedFps(std::move(storedFps)) {}

    int TargetFPSMenus() const;
    /// The player's choice, if there is one.
    int TargetFPSGameplay() const;
    void UpdateFramerate() const;

    void OnQualityUpdate() override { UpdateFramerate(); }
    /// For the navigator's every change of state.
    void ProcessBetweenStateTransition() const { UpdateFramerate(); }

private:
    std::function<bool()> _isMatchRunning;
    std::function<std::optional<int>()> _storedFps;
};

/// Sets the renderer's own quality level.
class QualityListenerEngineQuality : public IQualityListener {
public:
    void OnQualityUpdate() override;
};

/// Switches the global shader keywords "_REFLECTION" and "_GRADIENT".
class QualityListenerShaderKeyword : public IQualityListener {
public:
    void OnQualityUpdate() override;
};

/// Starts the quality system for a program that has no menus: with the renderer's two listeners only.
void StartRenderQuality(std::optional<int> tier);

}  // namespace velkor
