/*
 * Hands quality parameters on to the engine whenever a tier is applied. The listeners hold no copy
 * of a parameter: each update asks the quality config again, so the values follow the current
 * tier. The frame rate also depends on whether a match runs, so it is set again on each change of
 * state, not just of tier. Without menus, the start function registers the two renderer listeners
 * and then starts the system.
 */
#include "graphics/quality/quality_listeners.h"

#include "engine/input/screen.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"
#include "graphics/quality/quality_data_config.h"

namespace velkor {
namespace {

constexpr int DefaultFrameRate = 30;

int FrameRateParameter(std::string_view name) {
    return Service<QualityDataConfig>().GetQualityParameterInt(name, "QualityListenerFrameRate",
                                                               DefaultFrameRate);
}

}  // namespace

int QualityListenerFrameRate::TargetFPSMenus() const {
    return FrameRateParameter(QualityConstants::TargetFramerateMenu);
}

int QualityListenerFrameRate::TargetFPSGameplay() const {
    // A stored choice wins over the tier, even a stored 0; an empty one falls through to the
    // listing.
    const std::optional<int> stored = _storedFps();
    return stored ? *stored : FrameRateParameter(QualityConstants::TargetFramerateGamePlay);
}

void QualityListenerFrameRate::UpdateFramerate() const {
    Screen& screen = Service<Screen>();
    const bool isRacing = _isMatchRunning();
    screen.targetFrameRate = isRacing ? TargetFPSGameplay() : TargetFPSMenus();
    // The menus' picture stands still for long, and a frame that shows nothing new is better left undrawn.
    screen.drawsEveryFrame = isRacing;
}

void QualityListenerEngineQuality::OnQualityUpdate() {
    const int level = Service<QualityDataConfig>().GetQualityParameterInt(QualityConstants::EngineQualityTier,
                                                                          "QualityListenerEngineQuality", 0);
    // A listing may give a level that the renderer lacks; -1, for example, becomes 0.
    Service<RenderScene>().qualityLevel = Clamp(level, 0, RenderScene::MaxQualityLevel);
}

void QualityListenerShaderKeyword::OnQualityUpdate() {
    const auto isOn = [](std::string_view name) {
        return Service<QualityDataConfig>().GetQualityParameterBool(name, "QualityListenerShaderKeyword",
                                                                    true);
    };
    Keywords& keywords = Service<RenderScene>().keywords;
    keywords.Set("_REFLECTION", isOn(QualityConstants::CarUseCustomReflections));
    keywords.Set("_GRADIENT", isOn(QualityConstants::EnvironmentUseGradient));
}

void StartRenderQuality(std::optional<int> tier) {
    QualityDataConfig& quality = Service<QualityDataConfig>();
    // Listeners join before the start, so neither is called until a tier has been applied.
    quality.AddListener(Service<QualityListenerEngineQuality>());
    quality.AddListener(Service<QualityListenerShaderKeyword>());
    quality.StartQualitySystem(tier);
}

}  // namespace velkor
