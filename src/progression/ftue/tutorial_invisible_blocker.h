/*
 * Declares a view that turns touches on its blocker into an event, and a controller that hands
 * this event to one replaceable callback. The controller sets up its view while being constructed,
 * so the callback is all that is left to supply.
 */
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class UIBlockerView;

struct TutorialInvisibleBlockerViewModel {};

/// Shows nothing and keeps every touch, each of which it reports.
class TutorialInvisibleBlockerView final : public AView<TutorialInvisibleBlockerViewModel> {
public:
    void Setup(const TutorialInvisibleBlockerViewModel& model) override;

    Event<> OnPressed;
    Ref<UIBlockerView> _blocker;
};

void BuildTutorialInvisibleBlockerView(TutorialInvisibleBlockerView& view);

class TutorialInvisibleBlockerViewController final : public AViewController<TutorialInvisibleBlockerView>,
                                                     public ITutorialInvisibleBlockerViewController {
public:
    explicit TutorialInvisibleBlockerViewController(UIContext& uiContext);

    void SetupOnPressed(std::function<void()> onPressed) { OnPressed = std::move(onPressed); }

    // Looked up at each press, so it can be set or replaced after construction; when empty, the
    // press is dropped.
    std::function<void()> OnPressed;

private:
    void RegisterViewEvents() override;
};

}  // namespace velkor
