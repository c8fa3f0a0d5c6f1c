#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/controls/press_area.h"
#include "engine/canvas/text/label.h"
#include "engine/core/ref.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class Button;

/// A layer over every screen and popup that lets the player touch one thing only.
class ITutorialBlockerController {
public:
    virtual ~ITutorialBlockerController() = default;
};

/// Takes every touch and shows nothing, while a screen animates.
class ITutorialInvisibleBlockerViewController {
public:
    virtual ~ITutorialInvisibleBlockerViewController() = default;
};

/// The pointing hand.
class ITutorialHandController {
public:
    virtual ~ITutorialHandController() = default;

    virtual void PointAt(UIRect& target) = 0;
    virtual void Hide() = 0;
    virtual void Dismiss() = 0;
};

struct TutorialBlockerModel {
    enum class Mode {
        Capture,        ///< only the highlighted rectangle takes the press, and keeps it
        ByPass,         ///< a press on the interactable rectangle also reaches what lies under it
        ClickAnywhere,  ///< any press counts
        Invisible,      ///< nothing drawn; every press is held back
    };

    Mode mode = Mode::Capture;
    Ref<UIRect> highlight;              ///< none, or gone with its screen: the whole screen is dimmed
    Ref<UIRect> interactable;           ///< of a by-pass blocker; the highlight when none
    std::vector<std::string> messages;  ///< shown text, page by page
    std::string tapMessage;             ///< under the message; empty shows none
};

class TutorialBlockerView final : public AView<TutorialBlockerModel> {
public:
    void Setup(const TutorialBlockerModel& model) override;
    void OnUpdate() override;

    /// Shows the next page; false after the last.
    bool NextPage();
    /// Under the message, as an instruction rather than a button.
    void ShowTapMessageAsText();

    Event<> OnPressed;
    Event<> OnContinue;

    std::vector<Ref<UIRect>> shades;  ///< above, below, left and right of the hole
    Ref<UIRect> hole;
    Ref<UIRect> frame;
    Ref<UIRect> messagePanel;
    Ref<Label> message;
    Ref<Label> tapMessage;
    Ref<SceneObject> continueButton;

private:
    void Follow(Rect bounds);
    /// Keeps the message clear of the highlight, in the root's units.
    void SetTipRectBasedOnHighlightDirection(Rect highlight, Rect screen);

    TutorialBlockerModel _model;
    size_t _page = 0;
    float _messageY = 0.0f;  ///< units from the bottom of the screen to the message
};

void BuildTutorialBlockerView(TutorialBlockerView& view);

/// A blocker gadget: presented by a step, dismissed by it or by the controller.
class TutorialBlockerController final : public AViewController<TutorialBlockerView>,
                                        public ITutorialBlockerController,
                                        public ITutorialInvisibleBlockerViewController {
public:
    TutorialBlockerController(UIContext& uiContext, TutorialBlockerModel model,
                              std::function<void()> onPressed, std::function<void()> onMessagesFinished);

    void Present(bool wasOnScreen) override;

private:
    void RegisterViewEvents() override;
    void Continue();
    void Press(UIRect* hit);
    /// For the continue button of a by-pass blocker whose target is a button.
    void PressTarget();
    /// The button that the target is or lies in, if any.
    Button* TargetButton() const;

    TutorialBlockerModel _model;
    std::function<void()> _onPressed;
    std::function<void()> _onMessagesFinished;
    bool _finished = false;
    /// A press of the target that the blocker has answered already, before the target's own click.
    bool _pressAnswered = false;
};

class TutorialHandView final : public AView<bool> {
public:
    void Setup(const bool&) override {}
    void OnUpdate() override;
    void Point(UIRect* target) { _target = target; }

    Ref<UIRect> hand;

private:
    Ref<UIRect> _target;  ///< empty once its screen has gone
    float _time = 0.0f;
};

void BuildTutorialHandView(TutorialHandView& view);

class TutorialHandController final : public AViewController<TutorialHandView>,
                                     public ITutorialHandController {
public:
    explicit TutorialHandController(UIContext& uiContext) : AViewController(uiContext) {}

    void PointAt(UIRect& target) override;
    void Hide() override;
    void Dismiss() override { ViewControllerBase::Dismiss(); }
};

}  // namespace velkor
