#pragma once

#include <memory>
#include <vector>

#include "screens/game/game_context.h"
#include "ui/framework/navigator.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

/// A controller whose model is built from the game's services, and built again after every reconnect.
/// Its children are dismissed with it.
template <class TView, class TModel = typename TView::Model>
class ViewController : public AViewController<TView, TModel> {
public:
    ViewController(GameContext& gameContext, UIContext& uiContext, UIRect* root = nullptr,
                   std::string_view viewName = AViewController<TView, TModel>::ViewName)
        : AViewController<TView, TModel>(uiContext, root, viewName), _gameContext(gameContext) {
        this->Dismissed.Connect([this] { DismissChildren(); });
    }

    void Init() override {
        ResetView();
        Setup();
    }

protected:
    virtual TModel GetViewModel() = 0;
    /// Once, after the view has drawn its first model.
    virtual void Setup() {}
    virtual void OnResync() {}
    virtual void OnBack() {}

    /// An override calls this one too.
    void RegisterViewEvents() override {
        this->_subscriptions += _gameContext.OnResync.Subscribe([this] {
            ResetView();
            OnResync();
        });
    }

    void ResetView() { this->_view->Setup(_viewModel = GetViewModel()); }

    void PresentChild(const std::shared_ptr<IViewController>& child, bool wasOnScreen = false) {
        child->Present(wasOnScreen);
        if (std::ranges::count(_children, child) == 0) _children.push_back(child);
    }

    void DismissChild(std::shared_ptr<IViewController> child) {
        child->Dismiss();
        std::erase(_children, child);
    }

    /// To the previous screen, or home when there is none.
    Task<> Back() {
        const auto self = this->shared_from_this();
        Navigator& navigator = *this->_uiContext.navigator;
        if (!co_await navigator.Back()) navigator.GotoState(GameStateId::Home);
        OnBack();
    }

    GameContext& _gameContext;
    TModel _viewModel{};

private:
    void DismissChildren() {
        for (const auto& child : std::exchange(_children, {})) child->Dismiss();
    }

    std::vector<std::shared_ptr<IViewController>> _children;
};

}  // namespace velkor
