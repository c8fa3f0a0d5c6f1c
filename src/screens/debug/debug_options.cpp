/*
 * Fills the table of toggles twice: the constructor puts in empty ones, so that Toggle has an
 * object to dereference before Init, and Init replaces them once the contexts are stored.
 */
#include "screens/debug/debug_options.h"

namespace velkor {
namespace {

template <class... Groups>
std::array<std::unique_ptr<CheatsToggleBase>, sizeof...(Groups)> MakeToggles(GameContext& game, UIContext& ui,
                                                                             FTUEContext& ftue) {
    // The pack expands in the order of its types, so a type's position becomes its index: Profile
    // is 2, hence the third type.
    return {std::make_unique<CheatsToggle<Groups>>(game, ui, ftue)...};
}

}  // namespace

DebugOptions::DebugOptions() {
    for (auto& toggle : _toggles) toggle = std::make_unique<EmptyCheatsToggle>();
}

void DebugOptions::Init(GameContext& game, FTUEContext& ftue, UIContext& ui) {
    gameContext = &game;
    ftueContext = &ftue;
    uiContext = &ui;
    CreateContainers();
}

void DebugOptions::CreateContainers() {
    // In the order of `CheatsGroup`.
    _toggles =
        MakeToggles<FlowCheatsContainer, FTUECheatsContainer, ProfileCheatsContainer, StoreDebugContainer,
                    TrainingCheatsContainer, FeaturePreviewCheatsContainer, CameraConfigCheatsContainer,
                    GameplayInputCheatsContainer, MiscCheatsContainer, MatchRecordCheatsContainer>(
            *gameContext, *uiContext, *ftueContext);
}

}  // namespace velkor
