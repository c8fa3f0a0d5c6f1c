#pragma once

#include "engine/canvas/ui_component.h"

namespace velkor {

/// The component at the root of a view template. It never loads, pools or destroys itself.
class IView : public UIComponent {
public:
    /// `wasOnScreen`: the previous screen showed one of its kind too, so it may skip its entrance.
    virtual void Present(bool /*wasOnScreen*/) { SetVisible(true); }
    virtual void Dismiss() { SetVisible(false); }
};

/// Draws a model and reports what the player does; it knows nothing of navigation.
template <class TModel>
class AView : public IView {
public:
    using Model = TModel;

    virtual void Setup(const TModel& model) = 0;
};

}  // namespace velkor
