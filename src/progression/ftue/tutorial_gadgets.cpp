#include "progression/ftue/tutorial_gadgets.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "screens/game/view_controller_factory.h"
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr Color Dimming = Color::Hex(0x04070E, 0.7f);
constexpr float HolePadding = 12.0f;  ///< units around the highlighted rectangle
/// Units between the message and the screen's bottom or the highlight.
constexpr float MessageMargin = 96.0f;
/// Of the screen's height, under a message without a highlight.
constexpr float CentredMessage = 0.4f;
constexpr float HandSize = 120.0f;
constexpr float HandBobUnits = 18.0f;
constexpr float HandBobPerSecond = 3.0f;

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

theme::Node Shade() {
    using namespace theme;
    return Block(Dimming).CatchesPointer().Named("Shade");
}

}  // namespace

void BuildTutorialBlockerView(TutorialBlockerView& view) {
    using namespace theme;
    Compose(view,
            Area(Shade().Into(view.shades), Shade().Into(view.shades), Shade().Into(view.shades),
                 Shade().Into(view.shades), Area().Named("Hole").With<PressArea>().Into(view.hole),
                 Area(Ring(Colors::Accent, 10.0f, 6.0f).Fill()).Named("Frame").Pulsing().Into(view.frame),
                 Card(Gap::Medium, Body().Wrapping().Into(view.message),
                      PrimaryButton()
                          .Named("Continue")
                          .With<KeyShortcut>(Key::Enter)
                          .OnClick(view.OnContinue)
                          .Into(view.continueButton)
                          .Into(view.tapMessage))
                     .Width(760.0f)
                     .At({0.5f, 0.0f}, {0.0f, MessageMargin})
                     .Pivot({0.5f, 0.0f})
                     .Entering({0.0f, -40.0f})
                     .Into(view.messagePanel))
                .Fill()
                .OnLayer(SortLayer::Tutorial));
    for (const Ref<UIRect>& shade : view.shades) shade->SetFloating(true);
    view.hole->SetFloating(true);
    view.frame->SetFloating(true);
}

void TutorialBlockerView::Setup(const TutorialBlockerModel& model) {
    _model = model;
    _page = 0;
    messagePanel->Pin({0.5f, 0.0f}, {0.0f, _messageY = MessageMargin});
    const bool invisible = model.mode == TutorialBlockerModel::Mode::Invisible;
    for (const Ref<UIRect>& shade : shades) shade->Owner().GetComponent<Graphic>()->SetVisible(!invisible);
    // A capture blocker and a click-anywhere one take the press themselves; a by-pass one leaves a hole.
    hole->catchesPointer = model.mode != TutorialBlockerModel::Mode::ByPass;
    frame->Owner().SetActive(model.highlight && !invisible);
    messagePanel->Owner().SetActive(!model.messages.empty());
    if (!model.messages.empty()) message->SetText(model.messages.front());
    continueButton->SetActive(!model.tapMessage.empty() || model.messages.size() > 1 || !model.highlight);
    tapMessage->SetText(model.tapMessage.empty() ? LocalizedText("ftue.continue") : model.tapMessage);
    OnUpdate();
}

void TutorialBlockerView::ShowTapMessageAsText() {
    continueButton->SetActive(false);
    messagePanel->Owner().SetActive(true);
    const std::string shown = _model.messages.empty() ? "" : _model.messages[_page] + "\n";
    message->SetText(shown + _model.tapMessage);
}

bool TutorialBlockerView::NextPage() {
    if (_page + 1 >= _model.messages.size()) return false;
    message->SetText(_model.messages[++_page]);
    return true;
}

void TutorialBlockerView::OnUpdate() {
    UIRect& root = GetRect();
    const Rect screen{0.0f, 0.0f, root.Width(), root.Height()};
    const bool clickAnywhere = _model.mode == TutorialBlockerModel::Mode::ClickAnywhere;
    const bool pointing = _model.highlight && _model.highlight->Owner().IsActiveInHierarchy();
    const auto padded = [&root](UIRect& target) {
        const Rect bounds = ToRoot(root, target.WorldBounds());
        return Rect{bounds.x - HolePadding, bounds.y - HolePadding, bounds.width + 2 * HolePadding,
                    bounds.height + 2 * HolePadding};
    };
    if (clickAnywhere && pointing) {
        // The highlight shows undimmed, but the press anywhere is the blocker's.
        const Rect bounds = padded(*_model.highlight);
        Follow(bounds);
        SetTipRectBasedOnHighlightDirection(bounds, screen);
        Place(*hole, screen);
        hole->catchesPointer = true;
        return;
    }
    if (!pointing || clickAnywhere) {
        Follow({screen.width * 0.5f, screen.height * 0.5f, 0.0f, 0.0f});
        if (!_model.highlight && _messageY != screen.height * CentredMessage) {
            // With nothing to point at, the message speaks over the middle of the screen, clear of the bars.
            messagePanel->Pin({0.5f, 0.0f}, {0.0f, _messageY = screen.height * CentredMessage});
        }
        // With nothing to point at, the hole is the whole screen for a click-anywhere blocker and nowhere
        // otherwise; a by-pass blocker without a target passes nothing through.
        if (clickAnywhere) Place(*hole, screen);
        hole->catchesPointer = true;
        return;
    }
    const Rect bounds = padded(*_model.highlight);
    Follow(bounds);
    SetTipRectBasedOnHighlightDirection(bounds, screen);
    hole->catchesPointer = _model.mode != TutorialBlockerModel::Mode::ByPass;
    if (_model.interactable && _model.mode == TutorialBlockerModel::Mode::ByPass)
        Place(*hole, ToRoot(root, _model.interactable->WorldBounds()));
}

void TutorialBlockerView::SetTipRectBasedOnHighlightDirection(Rect highlight, Rect screen) {
    // Under a highlight in the lower half the message would cover it and what lies beside it: it goes above.
    const bool low = highlight.Center().y < screen.height * 0.5f;
    const float y = low ? highlight.y + highlight.height + MessageMargin * 0.5f : MessageMargin;
    if (y != _messageY) messagePanel->Pin({0.5f, 0.0f}, {0.0f, _messageY = y});
}

void TutorialBlockerView::Follow(Rect hole_) {
    const UIRect& root = GetRect();
    const float width = root.Width();
    const float height = root.Height();
    const Rect h = hole_;
    Place(*shades[0], {0.0f, h.y + h.height, width, height - h.y - h.height});
    Place(*shades[1], {0.0f, 0.0f, width, h.y});
    Place(*shades[2], {0.0f, h.y, h.x, h.height});
    Place(*shades[3], {h.x + h.width, h.y, width - h.x - h.width, h.height});
    Place(*hole, h);
    Place(*frame, h);
}

TutorialBlockerController::TutorialBlockerController(UIContext& uiContext, TutorialBlockerModel model,
                                                     std::function<void()> onPressed,
                                                     std::function<void()> onMessagesFinished)
    : AViewController(uiContext),
      _model(std::move(model)),
      _onPressed(std::move(onPressed)),
      _onMessagesFinished(std::move(onMessagesFinished)) {
    _view->Setup(_model);
}

void TutorialBlockerController::Present(bool wasOnScreen) {
    ViewControllerBase::Present(wasOnScreen);
    GetView().GetRect().BringToFront();
    // With a target to point at, a single message needs no page turn: the hand can go there at once.
    if (!_model.highlight || _model.messages.size() > 1) return;
    Continue();
    // A tap message that names no button to press is an instruction: a button would do nothing.
    if (_model.mode == TutorialBlockerModel::Mode::ByPass && !_model.tapMessage.empty() && !TargetButton())
        _view->ShowTapMessageAsText();
}

Button* TutorialBlockerController::TargetButton() const {
    UIRect* target = _model.interactable ? _model.interactable.Get() : _model.highlight.Get();
    return target ? target->Owner().GetComponentInParent<Button>() : nullptr;
}

void TutorialBlockerController::RegisterViewEvents() {
    _subscriptions += _view->OnContinue.Subscribe([this] {
        if (!_model.highlight || !_finished) {
            Continue();
        } else if (_model.mode == TutorialBlockerModel::Mode::ByPass) {
            PressTarget();
        } else {
            Press(nullptr);
        }
    });
    _subscriptions += _view->hole->Owner().GetComponent<PressArea>()->Clicked.Subscribe(
        [this](const PointerEvent&) { Press(nullptr); });
    if (_model.mode == TutorialBlockerModel::Mode::ByPass && FindService<Canvas>()) {
        _subscriptions += FindService<Canvas>()->Pressed.Subscribe([this](UIRect* hit) { Press(hit); });
    }
    // A key that stands for the target clicks it with no pointer: that is the press all the same, or the
    // shades would stay over whatever screen the button leads to.
    if (Button* button = _model.mode == TutorialBlockerModel::Mode::ByPass ? TargetButton() : nullptr) {
        _subscriptions += button->Clicked.Subscribe([this] {
            if (!std::exchange(_pressAnswered, false) && IsPresenting() && _onPressed) _onPressed();
        });
    }
}

void TutorialBlockerController::Continue() {
    if (_finished || _view->NextPage()) return;
    _finished = true;
    if (!_model.highlight) _view->messagePanel->Owner().SetActive(false);
    if (_onMessagesFinished) _onMessagesFinished();
}

void TutorialBlockerController::PressTarget() {
    // The tap message names what the highlighted button does, so pressing it presses that button.
    Button* button = TargetButton();
    if (!IsPresenting() || !button) return;
    _pressAnswered = true;
    if (_onPressed) _onPressed();
    button->Click();
}

void TutorialBlockerController::Press(UIRect* hit) {
    if (!IsPresenting()) return;
    if (_model.mode == TutorialBlockerModel::Mode::ByPass) {
        // Only what lies inside the hole counts; the shades hold every other press back.
        UIRect* target = _model.interactable ? _model.interactable.Get() : _model.highlight.Get();
        if (!hit || !target) return;
        if (!target->WorldBounds().Contains(hit->WorldBounds().Center())) return;
        _pressAnswered = TargetButton() != nullptr;
    } else if (_model.mode == TutorialBlockerModel::Mode::Invisible || (!_finished && _model.highlight)) {
        if (_model.mode == TutorialBlockerModel::Mode::Invisible && _onPressed) _onPressed();
        return;
    }
    if (_onPressed) _onPressed();
}

void BuildTutorialHandView(TutorialHandView& view) {
    using namespace theme;
    Compose(view, Area(Icon("icons/hand", HandSize).Named("Hand").Into(view.hand))
                      .Fill()
                      .OnLayer(SortLayer::Tutorial + 1));
    view.hand->SetFloating(true);
    view.hand->catchesPointer = false;
}

void TutorialHandView::OnUpdate() {
    if (!_target || !_target->Owner().IsActiveInHierarchy()) {
        hand->Owner().SetActive(false);
        return;
    }
    hand->Owner().SetActive(true);
    _time += Time::Delta();
    UIRect& root = GetRect();
    const Rect bounds = ToRoot(root, _target->WorldBounds());
    const float bob = HandBobUnits * (0.5f + 0.5f * std::sin(_time * HandBobPerSecond * 2.0f * 3.14159265f));
    hand->Pin({0.0f, 0.0f});
    hand->SetPivot({0.2f, 1.0f});
    hand->SetPosition({bounds.Center().x, bounds.Center().y - bob});
}

void TutorialHandController::PointAt(UIRect& target) {
    if (!IsPresenting()) Present(false);
    GetView().GetRect().BringToFront();
    GetView().Point(&target);
}

void TutorialHandController::Hide() {
    GetView().Point(nullptr);
}

// The gadget operations of the game's factory.

namespace {

TutorialBlockerModel BlockerModel(TutorialBlockerModel::Mode mode, UIRect* highlight, UIRect* interactable,
                                  const IFTUEViewGadgetFactory::Texts& messages,
                                  const std::string& tapMessage) {
    return {mode, highlight, interactable, messages, tapMessage};
}

}  // namespace

std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialCaptureClickBlocker(
    UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
    Texts messages, std::string tapMessage) const {
    return std::make_shared<TutorialBlockerController>(
        _uiContext,
        BlockerModel(TutorialBlockerModel::Mode::Capture, &highlight, nullptr, messages, tapMessage),
        std::move(onPressed), std::move(onMessagesFinished));
}

std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialByPassClickBlocker(
    UIRect& highlight, UIRect& interactable, std::function<void()> onPressed,
    std::function<void()> onMessagesFinished, Texts messages, std::string tapMessage) const {
    return std::make_shared<TutorialBlockerController>(
        _uiContext,
        BlockerModel(TutorialBlockerModel::Mode::ByPass, &highlight, &interactable, messages, tapMessage),
        std::move(onPressed), std::move(onMessagesFinished));
}

std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialByPassClickBlocker(
    UIRect* highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
    Texts messages, std::string tapMessage) const {
    return std::make_shared<TutorialBlockerController>(
        _uiContext,
        BlockerModel(TutorialBlockerModel::Mode::ByPass, highlight, highlight, messages, tapMessage),
        std::move(onPressed), std::move(onMessagesFinished));
}

std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialClickAnywhereBlocker(
    UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
    Texts messages, std::string tapMessage) const {
    return std::make_shared<TutorialBlockerController>(
        _uiContext,
        BlockerModel(TutorialBlockerModel::Mode::ClickAnywhere, &highlight, nullptr, messages, tapMessage),
        std::move(onPressed), std::move(onMessagesFinished));
}

std::shared_ptr<ITutorialInvisibleBlockerViewController> ViewControllerFactory::CreateInvisibleBlocker(
    std::function<void()> onPressed) const {
    return std::make_shared<TutorialBlockerController>(
        _uiContext, TutorialBlockerModel{TutorialBlockerModel::Mode::Invisible}, std::move(onPressed),
        nullptr);
}

std::shared_ptr<ITutorialHandController> ViewControllerFactory::CreateTutorialHand() const {
    return std::make_shared<TutorialHandController>(_uiContext);
}

}  // namespace velkor
