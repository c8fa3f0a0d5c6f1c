#include "progression/ftue/tutorial_blocker.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "progression/ftue/ui_blocker_view.h"
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr Color Dimming = Color::Hex(0x04070E, 0.8f);
/// Inside the frame, over what it highlights.
constexpr Color FrameGlow = Color::Hex(0x00C3EE, 0.1f);
constexpr float FramePadding = 12.0f;  ///< units between the highlight and its ring, at its closest
/// The ring swells outwards by up to this many units and back, whatever the size of what it frames: a
/// ring that pulsed by scaling would sink into a tall target, over its edge.
constexpr float FramePulse = 8.0f;
constexpr double FramePulseRate = 5.0;  // rad/s
constexpr float BubbleWidth = 760.0f;
/// Of the bubble's corner from the screen's, in canvas units: x inwards, y down from the top, up from the
/// bottom.
constexpr Vector2 TopOffset{280.0f, -150.0f};
constexpr Vector2 BottomOffset{280.0f, 200.0f};
/// Of the bubble's centre below the top of the screen, with nothing framed.
constexpr float UntargetedBubbleDrop = 400.0f;

/// `world` in the root's units, from its lower left corner.
Rect ToRoot(UIRect& root, Rect world) {
    const Vector2 origin = root.LocalRect().Min();
    return Rect::FromMinMax(root.WorldToLocal(world.Min()) - origin, root.WorldToLocal(world.Max()) - origin);
}

void Place(UIRect& rect, Rect area) {
    rect.Pin({0.0f, 0.0f});
    rect.SetPosition(area.Min());
    rect.SetSize({std::max(area.width, 0.0f), std::max(area.height, 0.0f)});
}

Rect Padded(Rect area, float padding) {
    return {area.x - padding, area.y - padding, area.width + 2 * padding, area.height + 2 * padding};
}

theme::Node Shade() {
    using namespace theme;
    return Block(Dimming).Named("Shade");
}

}  // namespace

void BuildTutorialBlockerView(TutorialBlockerView& view) {
    using namespace theme;
    view._tapText.resize(2);
    Compose(view, Area(Area().Named("Blocker").Fill().With<UIBlockerView>().Into(view.uiBlockerView),
                       Shade().Into(view._shades), Shade().Into(view._shades), Shade().Into(view._shades),
                       Shade().Into(view._shades), Area().Named("Highlight").Into(view._highlighter),
                       Area(Area(Block(FrameGlow).Rounded(PanelRadius).Outlined(Colors::Accent, 6.0f).Fill())
                                .Named("Frame")
                                .Into(view._frame))
                           .Fill()
                           .Named("BlockerPanel")
                           .Into(view._blockerPanel),
                       Card(Gap::Medium, Body().Wrapping().Into(view._messageText),
                            Row(Gap::Small, Icon("glyph/touch_app", 44).Tint(Colors::Accent),
                                Heading().Tint(Colors::Accent).Into(view._tapText[0]))
                                .Centered()
                                .Named("TapHint")
                                .Pulsing()
                                .Into(view._tapHint),
                            PrimaryButton()
                                .Named("Continue")
                                .With<KeyShortcut>(Key::Enter)
                                .OnClick(view, &TutorialBlockerView::TipContinuePressed)
                                .Into(view._nextTipButton)
                                .Into(view._tapText[1]))
                           .Width(BubbleWidth)
                           .At({0.5f, 1.0f})
                           .Entering({0.0f, -40.0f})
                           .Named("Message")
                           .Into(view._messagePanel))
                      .Fill()
                      .OnLayer(SortLayer::Tutorial));
    for (const Ref<UIRect>& shade : view._shades) shade->SetFloating(true);
    view._highlighter->SetFloating(true);
    view._frame->SetFloating(true);
    view.uiBlockerView->_capturedOnClickEvent = [&view] { view.PressHighlight(); };
}

UIRect& TutorialBlockerView::ScreenRect() const {
    return uiBlockerView->GetRect();
}

void TutorialBlockerView::Setup(const TutorialBlockerModel& model) {
    _messages = model.Messages;
    _tapMessage = model.TapMessage;
    _target = model.HighlightRect;
    _anyPressContinues = model.InteractableRect.Get() == &ScreenRect();
    const size_t count = _messages.size();
    _blockerPanel->SetActive(count <= 1 && _target);
    _messagePanel->Owner().SetActive(count >= 1);
    _nextTipButton->SetActive(count >= 2 || !_target);
    _tapHint->SetActive(_blockerPanel->IsActive());
    SetHighlight();
    SetupUIBlocker(model);
    if (count > 0) ShowNextMessage(static_cast<int>(count));
    _screenCenter = {std::floor(Service<Screen>().Size().x / 2), std::floor(Service<Screen>().Size().y / 2)};
}

void TutorialBlockerView::SetupUIBlocker(const TutorialBlockerModel& model) {
    uiBlockerView->behaviour =
        model.ByPassEvents ? UIBlockerView::Behaviour::ByPass : UIBlockerView::Behaviour::Capture;
    uiBlockerView->SetInteractableArea(model.InteractableRect ? model.InteractableRect.Get()
                                                              : _highlighter.Get());
}

void TutorialBlockerView::ShowNextMessage(int count) {
    const auto index = static_cast<int>(_messages.size()) - count;
    if (index < 0 || index >= static_cast<int>(_messages.size())) return;
    _pagesLeft = count;
    _messageText->SetText(_messages[index]);
    std::string hint = LocalizedText(DefaultTapToContiue);
    bool hinted = true;
    if (count == 1) {
        if (!_tapMessage.empty()) hint = _tapMessage;
        // Where only a press on the target goes on, "tap to continue" would send the player tapping in vain:
        // the frame and the hand say where to press.
        hinted = !_tapMessage.empty() || _anyPressContinues;
        _blockerPanel->SetActive(static_cast<bool>(_target));
        _nextTipButton->SetActive(!_target);
    }
    // The hint under the message stands for the press on the target; the button stands for itself.
    _tapHint->SetActive(_blockerPanel->IsActive() && hinted);
    for (const Ref<Label>& label : _tapText) label->SetText(hint);
}

void TutorialBlockerView::SetTapMessage(std::string message) {
    _tapMessage = std::move(message);
    if (_pagesLeft == 1) ShowNextMessage(1);
}

void TutorialBlockerView::SetHighlight() {
    UIRect& root = GetRect();
    const Rect screen{0.0f, 0.0f, root.Width(), root.Height()};
    const bool shown = _target && _target->Owner().IsActiveInHierarchy();
    Rect framed{screen.width * 0.5f, screen.height * 0.5f, 0.0f, 0.0f};
    if (shown) framed = ToRoot(root, _target->WorldBounds());
    Place(*_highlighter, framed);
    // The ring and the hole in the dimming leave a margin around the target.
    const Rect hole = shown ? Padded(framed, FramePadding) : framed;
    const float swell =
        FramePulse * 0.5f * (1.0f + static_cast<float>(std::sin(Time::RealNow() * FramePulseRate)));
    Place(*_frame, shown ? hole.Expanded(swell) : hole);
    Place(*_shades[0], {0.0f, hole.y + hole.height, screen.width, screen.height - hole.y - hole.height});
    Place(*_shades[1], {0.0f, 0.0f, screen.width, hole.y});
    Place(*_shades[2], {0.0f, hole.y, hole.x, hole.height});
    Place(*_shades[3], {hole.x + hole.width, hole.y, screen.width - hole.x - hole.width, hole.height});
    if (!_target) {
        _messagePanel->Pin({0.5f, 1.0f}, {0.0f, -UntargetedBubbleDrop});
        _messagePanel->SetPivot({0.5f, 0.5f});
    } else if (shown) {
        const auto corners = _target->WorldCorners();
        const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        SetTipRectBasedOnHighlightDirection((centre - _screenCenter).Normalized());
    }
}

void TutorialBlockerView::SetTipRectBasedOnHighlightDirection(Vector2 direction) {
    const auto near = [](float value) { return std::abs(value) < 1e-5f; };
    Vector2 corner{1.0f, 0.0f};
    Vector2 offset{-BottomOffset.x, BottomOffset.y};
    if (direction.x < 0 && direction.y < 0) {
        corner = {1.0f, 1.0f}, offset = {-TopOffset.x, TopOffset.y};
    } else if (direction.y < 0 && (direction.x > 0 || near(direction.x))) {
        corner = {0.0f, 1.0f}, offset = TopOffset;
    } else if (direction.x > 0 && direction.y > 0) {
        corner = {0.0f, 0.0f}, offset = BottomOffset;
    }
    _messagePanel->Pin(corner, offset);
}

void TutorialBlockerController::SetupCaptureClick(UIRect& highlight, Action onPressed,
                                                  Action onMessagesFinished, Texts messages,
                                                  std::string tapMessage) {
    Setup({false, &highlight, std::move(messages), std::move(tapMessage)}, std::move(onPressed),
          std::move(onMessagesFinished));
}

void TutorialBlockerController::SetupByPassClick(UIRect& highlight, UIRect& interactable, Action onPressed,
                                                 Action onMessagesFinished, Texts messages,
                                                 std::string tapMessage) {
    Setup({true, &highlight, &interactable, std::move(messages), std::move(tapMessage)}, std::move(onPressed),
          std::move(onMessagesFinished));
}

void TutorialBlockerController::SetupByPassClick(UIRect* highlight, Action onPressed,
                                                 Action onMessagesFinished, Texts messages,
                                                 std::string tapMessage) {
    Setup({true, highlight, std::move(messages), std::move(tapMessage)}, std::move(onPressed),
          std::move(onMessagesFinished));
}

void TutorialBlockerController::SetupClickAnywhere(UIRect& highlight, Action onPressed,
                                                   Action onMessagesFinished, Texts messages,
                                                   std::string tapMessage) {
    Setup({false, &highlight, &_view->ScreenRect(), std::move(messages), std::move(tapMessage)},
          std::move(onPressed), std::move(onMessagesFinished));
}

void TutorialBlockerController::Setup(const TutorialBlockerModel& model, Action onPressed,
                                      Action onMessagesFinished) {
    OnPressed = std::move(onPressed);
    OnMessagesFinished = std::move(onMessagesFinished);
    _view->Setup(model);
    _messageCount = static_cast<int>(model.Messages.size());
    _hasHighlight = static_cast<bool>(model.HighlightRect);
    // A key that stands for the target clicks it with no touch: that is the press all the same, or the
    // shades would stay over whatever screen the button leads to.
    UIRect* target = model.InteractableRect ? model.InteractableRect.Get() : model.HighlightRect.Get();
    Button* button = model.ByPassEvents && target ? target->Owner().GetComponentInParent<Button>() : nullptr;
    _targetClicked = button ? button->Clicked.Subscribe([this] {
        if (!std::exchange(_pressReported, false)) Pressed();
    })
                            : Subscription();
    // Nothing to page through: the step may point at the target at once, before it presents this.
    if (_messageCount <= 1 && _hasHighlight && OnMessagesFinished) OnMessagesFinished();
}

void TutorialBlockerController::Hide() {
    _view->SetVisible(false);
}

void TutorialBlockerController::RegisterViewEvents() {
    GetView().GetRect().BringToFront();
    _subscriptions += _view->OnPressed.Subscribe([this] {
        _pressReported = static_cast<bool>(_targetClicked);
        Pressed();
    });
    _subscriptions += _view->OnTipContinue.Subscribe([this] { ContinuePressed(); });
}

void TutorialBlockerController::Pressed() {
    if (IsPresenting() && OnPressed) OnPressed();
}

void TutorialBlockerController::ContinuePressed() {
    --_messageCount;
    // Each press from the last page on runs it again: the step decides what follows, and when it leaves
    // the blocker up, the bubble stays to be pressed once more.
    if (_messageCount <= 1 && OnMessagesFinished) {
        OnMessagesFinished();
        // What it ran may have dismissed this, and the view may be another blocker's by now.
        if (!IsPresenting()) return;
    }
    if (_messageCount >= 1) _view->ShowNextMessage(_messageCount);
}

}  // namespace velkor
