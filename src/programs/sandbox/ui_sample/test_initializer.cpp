/*
 * Starts the interface framework and shows the hub as a navigator state. OnStart fills the UI
 * context, builds the factory on it, and registers and enters the home state, which creates its
 * controller as it is presented. From then on OnUpdate turns key releases into popups.
 */
#include "programs/sandbox/ui_sample/test_initializer.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor::sample {
namespace {

/// A screen made of controllers that are presented and dismissed together.
class AGameState : public IGameState {
public:
    explicit AGameState(ViewControllerFactory& factory) : _factory(factory) {}

    void Present(StateParam) override {
        for (const auto& controller : _controllers) controller->Present(false);
        _active = true;
    }

    void Dismiss() override {
        // The list is emptied before the loop, so a controller that changes it while being
        // dismissed cannot disturb the iteration, and the next Present starts afresh.
        for (const auto& controller : std::exchange(_controllers, {})) controller->Dismiss();
        _active = false;
    }

    void CreateControllers(StateParam) override {}
    void SetLastState(IGameState&) override {}
    bool Active() const override { return _active; }

protected:
    void AddController(std::shared_ptr<IViewController> controller) {
        _controllers.push_back(std::move(controller));
    }

    ViewControllerFactory& _factory;

private:
    std::vector<std::shared_ptr<IViewController>> _controllers;
    bool _active = false;
};

class HomeState final : public AGameState {
public:
    using AGameState::AGameState;

    void Present(StateParam stateParam) override {
        // Comes before the base call, which presents what is in the list at that moment. Dismiss
        // drops the controllers, so a return to this state gets a new hub.
        AddController(_factory.CreateHubController());
        AGameState::Present(std::move(stateParam));
    }
};

}  // namespace

void TestInitializer::OnStart() {
    uiContext = {std::make_shared<ResourcePoolViewLoader>(),
                 std::make_shared<Navigator>(_transition, _loading), std::make_shared<PopUpManager>()};
    uiContext.loader->CacheView(HubController::ViewName, 1);
    uiContext.loader->CacheView(AlertController::ViewName, 2);
    // Needs the contexts by reference and sets gameContext.factory, which OnUpdate relies on. The
    // optional lets it wait until the UI context is filled.
    _factory.emplace(gameContext, uiContext);
    uiContext.navigator->RegisterState(0, std::make_shared<HomeState>(*_factory));
    uiContext.navigator->GotoState(0);
}

void TestInitializer::OnUpdate() {
    const Input& input = Service<Input>();
    // Each release makes a new alert, so several can be open together. If both keys are released
    // in one frame, S wins.
    if (input.WasReleased(Key::S)) {
        uiContext.popUpManager->ShowPopUp(gameContext.factory->CreateAlertController());
    } else if (input.WasReleased(Key::Backspace)) {
        uiContext.popUpManager->Back();
    }
}

}  // namespace velkor::sample
