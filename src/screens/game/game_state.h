#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "data/game_state_id.h"
#include "engine/core/routine.h"
#include "ui/framework/navigator.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CameraStackManager;
class GarageCarVisualController;
class ViewControllerFactory;

/// One full screen: its scene, its cameras, and controllers that are made anew for each presentation.
class AGameState : public IGameState {
public:
    struct CameraInfo {
        std::string tag;
        bool retain = false;  ///< stays in the stack when the state is dismissed
    };

    AGameState(ViewControllerFactory& factory, CameraStackManager& cameraStackManager)
        : _factory(factory), _cameraStackManager(cameraStackManager) {}

    /// At once if its scenes are loaded, and in a later frame if not.
    void Present(StateParam stateParam) override;
    void CreateControllers(StateParam stateParam) override;
    void Dismiss() override;
    void SetLastState(IGameState& oldState) override;
    bool Active() const override { return _active; }

    const std::vector<std::shared_ptr<IViewController>>& Controllers() const { return _controllers; }

    /// The first of its controllers that is a `T`; null when there is none.
    template <class T>
    std::shared_ptr<T> FindController() const {
        for (const auto& controller : _controllers) {
            if (auto found = std::dynamic_pointer_cast<T>(controller)) return found;
        }
        return nullptr;
    }

    Event<> FinishPresent;

protected:
    /// Stacks the registered cameras, in their order.
    virtual void PrepareCameras(const StateParam& stateParam);
    /// Registers the scene and the cameras.
    virtual void SetupDependencies() = 0;
    virtual void SetupControllers(const StateParam& stateParam) = 0;

    void RegisterController(std::shared_ptr<IViewController> controller) {
        _controllers.push_back(std::move(controller));
    }
    /// A retained camera stays in the stack when the state is dismissed.
    void RegisterCamera(std::string tag, bool retain = false);
    void RegisterScene(std::string name) { _sceneNames.push_back(std::move(name)); }
    /// The car of the loaded garage scene. Throws when there is none.
    static GarageCarVisualController& FindGarageCar();

    ViewControllerFactory& _factory;

private:
    Routine LoadScenesAndShow();
    void AllScenesLoaded();

    CameraStackManager& _cameraStackManager;
    std::vector<std::shared_ptr<IViewController>> _controllers;
    std::vector<std::type_index> _oldStateControllers;
    std::vector<CameraInfo> _camerasInfo;
    std::vector<std::string> _sceneNames;
    StateParam _stateParam;
    Routine _loading;
    bool _active = false;
};

/// The game's navigator, which also tells when the new state has finished presenting.
class VelkorDrelmNavigator final : public Navigator {
public:
    VelkorDrelmNavigator(IStateTransition& transition, ILoading& loading);

    Event<GameStateId> OnGameStatePresented;

private:
    Subscription _awaitedPresentation;
};

}  // namespace velkor
