#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/text/label.h"
#include "engine/core/ref.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class UIBlockerView;

struct TutorialBlockerModel {
    TutorialBlockerModel() = default;
    TutorialBlockerModel(bool byPassEvents, UIRect* highlightRect, std::vector<std::string> messages,
                         std::string tapMessage)
        : TutorialBlockerModel(byPassEvents, highlightRect, nullptr, std::move(messages),
                               std::move(tapMessage)) {}
    TutorialBlockerModel(bool byPassEvents, UIRect* highlightRect, UIRect* interactableRect,
                         std::vector<std::string> messages, std::string tapMessage)
        : ByPassEvents(byPassEvents),
          HighlightRect(highlightRect),
          InteractableRect(interactableRect),
          Messages(std::move(messages)),
          TapMessage(std::move(tapMessage)) {}

    /// A touch inside the interactable rectangle also reaches the control under it.
    bool ByPassEvents = false;
    /// None: nothing is framed and no touch is reported. Gone with its screen: the same.
    Ref<UIRect> HighlightRect;
    /// Where a touch is reported; the highlight when none.
    Ref<UIRect> InteractableRect;
    std::vector<std::string> Messages;  ///< as shown, page by page
    std::string TapMessage;             ///< the hint under the last page; empty for the usual one
};

class TutorialBlockerView final : public AView<TutorialBlockerModel> {
public:
    static constexpr std::string_view DefaultTapToContiue = "tutorial.tap_to_continue";

    void Setup(const TutorialBlockerModel& model) override;
    void OnUpdate() override { SetHighlight(); }

    /// Shows the page that leaves `count` pages to go, counting itself.
    void ShowNextMessage(int count);
    /// Replaces the hint under the last page, at once when that page is on screen.
    void SetTapMessage(std::string message);
    void PressHighlight() { OnPressed(); }
    void TipContinuePressed() { OnTipContinue(); }
    /// The blocker's own rectangle, over the whole screen.
    UIRect& ScreenRect() const;

    Event<> OnPressed;
    Event<> OnTipContinue;

    Ref<UIBlockerView> uiBlockerView;
    Ref<SceneObject> _blockerPanel;
    Ref<UIRect> _highlighter;
    Ref<UIRect> _frame;                ///< the pulsing ring around the highlighter, in the blocker panel
    std::vector<Ref<UIRect>> _shades;  ///< above, below, left and right of the highlighter
    Ref<UIRect> _messagePanel;         ///< also the message bubble's rectangle
    Ref<Label> _messageText;
    std::vector<Ref<Label>> _tapText;  ///< the hint under the last page, and the continue button's text
    Ref<SceneObject> _tapHint;
    Ref<SceneObject> _nextTipButton;

private:
    /// Frames the target where it now is, and keeps the message clear of it.
    void SetHighlight();
    void SetupUIBlocker(const TutorialBlockerModel& model);
    /// Puts the bubble in the corner across the screen from the target.
    void SetTipRectBasedOnHighlightDirection(Vector2 direction);

    Ref<UIRect> _target;
    std::vector<std::string> _messages;
    std::string _tapMessage;
    int _pagesLeft = 0;  ///< of the page on screen, counting itself
    /// Whether a press anywhere goes on, rather than only one on the target.
    bool _anyPressContinues = false;
    Vector2 _screenCenter;  ///< in pixels
};

void BuildTutorialBlockerView(TutorialBlockerView& view);

/// A blocker gadget: made by the factory, presented by a step, dismissed by it or by the controller.
class TutorialBlockerController final : public AViewController<TutorialBlockerView>,
                                        public ITutorialBlockerController {
public:
    using Action = std::function<void()>;
    using Texts = std::vector<std::string>;

    explicit TutorialBlockerController(UIContext& uiContext) : AViewController(uiContext) {}

    void SetupCaptureClick(UIRect& highlight, Action onPressed, Action onMessagesFinished, Texts messages,
                           std::string tapMessage);
    void SetupByPassClick(UIRect& highlight, UIRect& interactable, Action onPressed,
                          Action onMessagesFinished, Texts messages, std::string tapMessage);
    void SetupByPassClick(UIRect* highlight, Action onPressed, Action onMessagesFinished, Texts messages,
                          std::string tapMessage);
    /// Any touch is reported; the highlight is only shown.
    void SetupClickAnywhere(UIRect& highlight, Action onPressed, Action onMessagesFinished, Texts messages,
                            std::string tapMessage);
    void Hide() override;
    void SetTapMessage(std::string message) override { _view->SetTapMessage(std::move(message)); }

    /// Run for a reported touch.
    Action OnPressed;
    /// Run as the last page comes on screen, and at each continue pressed on it; for a single page with a
    /// highlight, at once.
    Action OnMessagesFinished;

private:
    void RegisterViewEvents() override;
    void Setup(const TutorialBlockerModel& model, Action onPressed, Action onMessagesFinished);
    void Pressed();
    void ContinuePressed();

    int _messageCount = 0;  ///< pages still to show, counting the one shown
    bool _hasHighlight = false;
    /// A by-pass blocker's target button, clicked without a pointer when a key stands for it.
    Subscription _targetClicked;
    /// The pointer's press that was reported already, before the target's own click.
    bool _pressReported = false;
};

}  // namespace velkor
