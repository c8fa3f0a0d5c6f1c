#pragma once

#include <memory>
#include <string_view>

#include "engine/core/event.h"
#include "ui/framework/ui_context.h"
#include "ui/framework/view_loader.h"

namespace velkor {

/// What states, the popup stack and parent controllers hold and drive. Always made with `std::make_shared`.
class IViewController : public std::enable_shared_from_this<IViewController> {
public:
    virtual ~IViewController() = default;

    /// Changes after the event: a handler of `Presented` still reads false, and one of `Dismissed` true.
    virtual bool IsPresenting() const = 0;
    virtual void Init() {}
    virtual void Present(bool wasOnScreen) = 0;
    virtual void Dismiss() = 0;

    Event<> Presented;
    Event<> Dismissed;
};

/// The part of `AViewController` that does not depend on the kind of view.
class ViewControllerBase : public IViewController {
public:
    bool IsPresenting() const override { return _isPresenting; }
    void Present(bool wasOnScreen) override;
    /// The controller lives on until the next frame, so a handler of its own may dismiss it and carry on.
    void Dismiss() override;

protected:
    ViewControllerBase(UIContext& uiContext, IView& view) : _uiContext(uiContext), _loadedView(view) {}

    /// Subscribes to the view, and to whatever else it follows while presented, into `_subscriptions`.
    virtual void RegisterViewEvents() {}
    /// `_subscriptions` is cleared after this.
    virtual void UnregisterViewEvents() {}

    /// Takes this popup off the stack, wherever it is; nothing happens when it is not there.
    void ClosePopUp();

    /// For a task that must keep its controller alive while it waits: `auto self = Share(this);`.
    template <class T>
    static std::shared_ptr<T> Share(T* controller) {
        return {controller->shared_from_this(), controller};
    }

    UIContext& _uiContext;
    Subscriptions _subscriptions;

private:
    Ref<IView> _loadedView;
    bool _isPresenting = false;
    bool _viewReturned = false;
};

/// Owns one view, from its construction until it is dismissed.
/// A controller whose template is not named after its view's class declares
/// `static constexpr std::string_view ViewName` and hands that to this constructor.
template <class TView, class TModel = typename TView::Model>
class AViewController : public ViewControllerBase {
public:
    static constexpr std::string_view ViewName = ShortTypeName<TView>();

    template <class TController>
    static constexpr std::string_view GetViewName() {
        return TController::ViewName;
    }

    explicit AViewController(UIContext& uiContext, UIRect* root = nullptr,
                             std::string_view viewName = ViewName)
        : AViewController(uiContext, uiContext.loader->LoadView<TView>(viewName, root)) {}

    TView& GetView() const { return *_view; }

protected:
    Ref<TView> _view;

private:
    AViewController(UIContext& uiContext, TView& view) : ViewControllerBase(uiContext, view), _view(view) {}
};

}  // namespace velkor
