/*
 * Takes a screen from entry to exit. `Present` registers its scenes and cameras, and whether or
 * not they need loading, both paths end in `AllScenesLoaded`, which makes the controllers, stacks
 * the cameras, presents and raises `FinishPresent`. `Dismiss` empties the registrations, so that
 * the next `Present` can fill them again. The navigator waits for `FinishPresent` before it
 * reports a state as presented.
 */
#include "screens/game/game_state.h"

#include "art/showroom/garage_car_visual_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/waits.h"
#include "ui/framework/camera_stack_manager.h"

namespace velkor {
namespace {

std::type_index ClassOf(const IViewController& controller) {
    return typeid(controller);
}

}  // namespace

void AGameState::Present(StateParam stateParam) {
    _stateParam = std::move(stateParam);
    SetupDependencies();
    // A state that registered no scene also passes this test and presents at once. One scene
    // missing is enough to load the whole list.
    if (std::ranges::all_of(_sceneNames,
                            [](const std::string& name) { return Service<Scenes>().IsLoaded(name); }))
        return AllScenesLoaded();
    _loading = LoadScenesAndShow();
    _loading.Start();
}

Routine AGameState::LoadScenesAndShow() {
    co_await NextFrame();
    Scenes& scenes = Service<Scenes>();
    for (size_t i = 0; i < _sceneNames.size(); ++i)
        scenes.Load(_sceneNames[i], i == 0 ? SceneMode::Single : SceneMode::Additive);
    AllScenesLoaded();
}

void AGameState::AllScenesLoaded() {
    // Controllers already made through `CreateControllers` are kept, so they are not registered
    // twice.
    if (_controllers.empty()) SetupControllers(_stateParam);
    PrepareCameras(_stateParam);
    // Loops over a copy, because a controller's `Present` may change `_controllers` and invalidate
    // the iterators.
    for (const auto& controller : std::vector(_controllers)) {
        // True when the state before had a controller of the same concrete class, as when both
        // screens show one bar.
        controller->Present(std::ranges::count(_oldStateControllers, ClassOf(*controller)) > 0);
    }
    // Set before the event, so that a listener asking `Active()` already gets true.
    _active = true;
    FinishPresent();
}

void AGameState::CreateControllers(StateParam stateParam) {
    _stateParam = std::move(stateParam);
    SetupControllers(_stateParam);
}

void AGameState::Dismiss() {
    _loading = {};
    // The list is emptied before the first call, so code that runs during a dismissal finds no
    // controllers here.
    for (const auto& controller : std::exchange(_controllers, {})) controller->Dismiss();
    _active = false;
    std::vector<std::string> retained;
    for (const CameraInfo& camera : _camerasInfo) {
        if (camera.retain) retained.push_back(camera.tag);
    }
    if (!retained.empty()) _cameraStackManager.SetCamerasAuto(retained);
    _camerasInfo.clear();
    _sceneNames.clear();
    _stateParam = nullptr;
}

// Must run before `oldState` is dismissed, since that empties the list read here. An old state of
// another kind leaves no classes recorded.
void AGameState::SetLastState(IGameState& oldState) {
    _oldStateControllers.clear();
    if (const auto* old = dynamic_cast<AGameState*>(&oldState)) {
        for (const auto& controller : old->_controllers) _oldStateControllers.push_back(ClassOf(*controller));
    }
}

void AGameState::PrepareCameras(const StateParam&) {
    std::vector<std::string> tags;
    for (const CameraInfo& camera : _camerasInfo) tags.push_back(camera.tag);
    _cameraStackManager.SetCamerasAuto(tags);
}

void AGameState::RegisterCamera(std::string tag, bool retain) {
    _camerasInfo.push_back({std::move(tag), retain});
}

GarageCarVisualController& AGameState::FindGarageCar() {
    SceneObject* garage = SceneObject::FindWithTag(GarageCarVisualController::Tag);
    auto* car = garage ? garage->GetComponent<GarageCarVisualController>() : nullptr;
    if (!car) throw std::logic_error("this screen needs the garage scene and its car");
    return *car;
}

VelkorDrelmNavigator::VelkorDrelmNavigator(IStateTransition& transition, ILoading& loading)
    : Navigator(transition, loading) {
    OnStateChanged.Connect([this](int id) {
        const auto report = [this, id] {
            _awaitedPresentation.Reset();
            OnGameStatePresented(static_cast<GameStateId>(id));
        };
        auto& state = dynamic_cast<AGameState&>(PeekState(id));
        // With its scenes loaded the state may have finished already, and its `FinishPresent` is
        // then past: subscribing now would miss it.
        if (state.Active()) return report();
        _awaitedPresentation = state.FinishPresent.Subscribe(report);
    });
}

}  // namespace velkor
