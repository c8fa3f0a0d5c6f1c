/*
 * Pairs the sample's views with controllers and makes those controllers through one factory. The
 * factory puts itself into the GameContext when constructed, so code that holds only the context
 * can ask for more controllers. Create constructs a controller, fills its view and then hands it
 * over.
 */
#pragma once

#include <memory>

#include "programs/sandbox/ui_sample/sample_views.h"
#include "ui/framework/view_controller_base.h"

namespace velkor::sample {

// Declared ahead because GameContext points to the factory, while the factory's own definition
// needs the controllers.
class ViewControllerFactory;

struct GameContext {
    // Null until a factory is constructed on this context; the pointer does not own it.
    ViewControllerFactory* factory = nullptr;
};

/// Drives the hub screen.
class HubController final : public AViewController<HubView> {
public:
    using AViewController::AViewController;

    void Setup(GameContext&) { _view->Setup({"Aloo", "content legal"}); }

private:
    void RegisterViewEvents() override {
        // The handler captures this, so the subscription must not outlast the controller.
        _subscriptions += _view->PressedOk.Subscribe([this] { ViewPressedOk(); });
    }
    void ViewPressedOk() {}
};

/// Drives the alert, which the keyboard opens and closes.
class AlertController final : public AViewController<AlertPopupView> {
public:
    using AViewController::AViewController;

    void Setup(GameContext&) { _view->Setup({"Aloo", "content legal"}); }

private:
    void RegisterViewEvents() override {
        _subscriptions += _view->PressedOk.Subscribe([this] { ViewPressedOk(); });
    }
    void ViewPressedOk() {}
};

/// Makes the demonstration's controllers.
class ViewControllerFactory {
public:
    ViewControllerFactory(GameContext& gameContext, UIContext& uiContext)
        : _gameContext(gameContext), _uiContext(uiContext) {
        // A second factory on the same context would take the place of the first.
        gameContext.factory = this;
    }

    std::shared_ptr<HubController> CreateHubController() { return Create<HubController>(); }
    std::shared_ptr<AlertController> CreateAlertController() { return Create<AlertController>(); }

private:
    template <class T>
    std::shared_ptr<T> Create() {
        auto controller = std::make_shared<T>(_uiContext);
        // Setup writes to the view at once, so the constructor must already have made it.
        controller->Setup(_gameContext);
        return controller;
    }

    // Both contexts are held by reference and must outlive the factory.
    GameContext& _gameContext;
    UIContext& _uiContext;
};

}  // namespace velkor::sample
