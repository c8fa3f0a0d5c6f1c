/*
 * Builds the on-screen controls and switches between the schemes. BuildSchemes gives each control
 * type a full-size area with its own component, entered in view.schemes; SetControlType then shows
 * the one that matches and hides the rest. The touch schemes share one TouchDrag for the fingers,
 * whereas brake buttons and the rear-view button use a PressArea. The builders fill in the
 * references that the scheme components work with, so they have to run before Setup or any switch.
 */
#include "screens/race/controls/hud_input_view.h"

#include "engine/canvas/controls/press_area.h"
#include "screens/race/controls/accelerometer_break_touch_input.h"
#include "screens/race/controls/keyboard_input_view.h"
#include "screens/race/controls/left_right_input_controllers.h"
#include "screens/race/hud_kit.h"

namespace velkor {

namespace {

using namespace theme;
using hud::KeyCap;

constexpr float PadSize = 168.0f;
constexpr float PadStep = PadSize + Gap::Medium;
constexpr float PadBase = hud::BottomRowHeight + 72.0f;  // above the speed and the abilities
constexpr float AreaTop = 0.65f;                         // of the height
constexpr Color PadGlass = Colors::Ink.WithAlpha(0.45f);

// The component is entered under its type before its parts exist; the caller fills these in
// through the returned reference. A second scheme of the same type would take over the entry.
template <class T>
T& AddScheme(HudInputView& view, UIRect& parent, ControlType type) {
    auto& scheme = Area().Fill().Named(std::string(EnumName(type))).Build(parent).Owner().AddComponent<T>();
    view.schemes[type] = scheme;
    return scheme;
}

void Add(UIComponent& scheme, const Node& node) {
    node.Build(scheme.GetRect());
}

// Starts hidden, and the ControlTip on it shows it for a time when Show is called.
Node Tip(Node plate) {
    return plate.Padding(Gap::Large, Gap::Small).At(Anchor::Bottom, {0, 96}).With<ControlTip>().Hidden();
}

Node TipText(std::string key) {
    return Body(std::move(key)).Wrapping(false);
}

Node Letter(std::string letter) {
    return KeyCap(Digits(TextSize::Caption).Showing(std::move(letter)));
}

Node BrakeCue(ABrakeCueInputController& scheme, const Node& how) {
    return Plate(Gap::Small, Title("hud.brake"), how)
        .Named("BrakeCue")
        .At(Anchor::Top, {0, -200})
        .Pivot(Anchor::Center)
        .With<BrakeButtonAttention>()
        .Into(scheme.brakeAttention)
        .Configure<Label>([&scheme](Label& label) { scheme.brakeAttention->text = label; })
        .Hidden();
}

// Only the look of a button: the coloured disc is shown while it is pressed. What takes the finger
// is a separate area for steering and a PressArea for the brake.
Node Pad(std::string icon, Ref<SceneObject>& pressedVisual) {
    return Disc(PadGlass, PadSize)
        .Add(Disc(Colors::Accent, PadSize).Into(pressedVisual).Hidden())
        .Outlined(Colors::Text.WithAlpha(0.7f))
        .Add(Icon(std::move(icon), 112));
}

/// Spans these fractions of the width, and reaches over the margins to the edges of the screen.
Node TouchArea(float from, float to) {
    // Only an outer end, exactly 0 or 1, reaches over the margin; callers pass those as literals,
    // so the comparison holds. From 0 to 0.48 covers the left 48% of the width, up to 65% of the
    // height.
    return Area()
        .Fill({.left = from == 0.0f ? -Gap::Margin : 0.0f,
               .right = to == 1.0f ? -Gap::Margin : 0.0f,
               .bottom = -Gap::Margin})
        .Do([=](UIRect& rect) { rect.SetAnchors({from, 0}, {to, AreaTop}); });
}

// Pairs each touch area with a pad that shows its pressed state. The area may be far larger than
// the pad, so a finger steers without hitting the arrow itself.
void AddSteering(ALeftRightTouchInputController& scheme, TouchDrag& fingers, const Node& leftArea,
                 const Node& rightArea, bool sameSide, std::string tipKey) {
    scheme.touchDrag = fingers;
    Add(scheme, Node(leftArea).Into(scheme.leftArea.rect));
    Add(scheme, Node(rightArea).Into(scheme.rightArea.rect));
    Add(scheme, Pad("glyph/chevron_left", scheme.leftArea.pressedVisual)
                    .Named("SteerLeft")
                    .At(Anchor::BottomLeft, {0, PadBase}));
    Add(scheme,
        Pad("glyph/chevron_right", scheme.rightArea.pressedVisual)
            .Named("SteerRight")
            .At(sameSide ? Anchor::BottomLeft : Anchor::BottomRight, {sameSide ? PadStep : 0, PadBase}));
    Add(scheme, Plate(Gap::None, TipText("hud.tip_reverse"))
                    .At(Anchor::Top, {0, -168})
                    .Into(scheme.reverseTip)
                    .Hidden());
    Add(scheme, Tip(Plate(Gap::Small, Icon("glyph/touch_app"), TipText(std::move(tipKey))))
                    .Into(scheme.explanationTip));
}

void BuildBrakeButton(LeftRightBreakTouchInputController& scheme, BrakeInputView& button) {
    auto& attention = button.Owner().AddComponent<BrakeButtonAttention>();
    Compose(
        button,
        Disc(PadGlass, PadSize)
            .Named("Brake")
            .Add(Disc(Colors::Danger, PadSize).Into(button.pressedVisual).Hidden())
            .Add(Ring(Colors::Danger, PadSize, 6).Into(scheme.brakeButtons))
            .Add(Heading("hud.brake").FontSize(TextSize::Body).Into(attention.text))
            .Add(Badge("hud.tip_hold", Colors::Text).At(Anchor::Bottom, {0, -8}).Into(button.tip).Hidden()));
    auto& pedal = button.Owner().AddComponent<PressArea>();
    // A press travels from the PressArea to the button, which raises its event and changes its
    // look, and from that event to the scheme.
    pedal.Pressed.Connect([&button](const PointerEvent&) { button.BrakeTriggered(); });
    pedal.Released.Connect([&button](const PointerEvent&) { button.BrakeReleased(); });
    button.OnBrakeTriggered.Connect([&scheme] { scheme.BrakeTriggered(); });
    button.OnBrakeReleased.Connect([&scheme] { scheme.BrakeReleased(); });
    scheme.brakeViews.emplace_back(button);
    scheme.brakeAttentions.emplace_back(attention);
    // Each button built overwrites this, so with two buttons the last one, on the right, is the
    // pivot.
    scheme.brakePivot = button.GetRect();
}

/// `column` counts pads from that corner of the screen.
void AddBrakeButton(LeftRightBreakTouchInputController& scheme, Vector2 corner, int column) {
    // Column 0 has its centre half a pad from the side and column 1 a whole step further in. The
    // sign flips on the right, where inward is negative.
    const float inset = static_cast<float>(column) * PadStep + PadSize / 2.0f;
    const Vector2 center{corner == Anchor::BottomLeft ? inset : -inset, PadBase + PadSize / 2.0f};
    // Pivoted at its centre so that the throbbing of BrakeButtonAttention, which scales this rect,
    // grows evenly to all sides.
    UIRect& rect = Area().At(corner, center).Pivot(Anchor::Center).Build(scheme.GetRect());
    BuildBrakeButton(scheme, rect.Owner().AddComponent<BrakeInputView>());
}

/// `reach` is the share of the width that each side's area takes.
void BuildOpposingSides(LeftRightBreakTouchInputController& scheme, TouchDrag& fingers, float reach) {
    AddSteering(scheme, fingers, TouchArea(0, reach), TouchArea(1 - reach, 1), false, "hud.tip_sides");
    // Column 1, because the steering pad already takes column 0 in each corner.
    AddBrakeButton(scheme, Anchor::BottomLeft, 1);
    AddBrakeButton(scheme, Anchor::BottomRight, 1);
}

void BuildSameSide(LeftRightBreakTouchInputController& scheme, TouchDrag& fingers) {
    const auto strip = [](float from, float width) {
        return Area().Size(width, PadBase + 2 * PadSize).At(Anchor::BottomLeft, {from, -Gap::Margin});
    };
    // The middle of the gap between the two pads. The left strip starts in the margin and ends
    // here, the right one starts here, so the two touch without overlapping.
    const float divide = PadSize + Gap::Medium / 2.0f;
    AddSteering(scheme, fingers, strip(-Gap::Margin, Gap::Margin + divide), strip(divide, 2 * PadSize), true,
                "hud.tip_arrows");
    AddBrakeButton(scheme, Anchor::BottomRight, 0);
}

void BuildTilt(AccelerometerBreakTouchInput& scheme, TouchDrag& fingers) {
    scheme.touchDrag = fingers;
    // Up to 0.04 g the car goes straight, so a slightly unsteady hand does not steer. From there
    // 0.2 g gives about 0.18, and 0.8 g gives full steering.
    scheme.accelToSteerCurve = Curve::Polyline({{0, 0}, {0.04f, 0}, {0.35f, 0.35f}, {0.8f, 1}});
    Add(scheme, TouchArea(0, 0.5f).Into(scheme.brakeArea));
    // The outer area stays active as the pivot while the tip inside it is hidden, so the brake has
    // a place on screen even when nothing is drawn there.
    Add(scheme, Area(Disc(PadGlass, PadSize)
                         .Outlined(Colors::Danger, 6)
                         .Add(Heading("hud.brake").FontSize(TextSize::Body))
                         .Into(scheme.brakeTip)
                         .Hidden())
                    .Size(PadSize)
                    .At(Anchor::BottomLeft, {0, PadBase})
                    .Into(scheme.brakePivot));
    Add(scheme, Tip(Plate(Gap::Medium, Icon("glyph/stay_current_landscape", 64).Into(scheme.tipDevice),
                          TipText("hud.tip_tilt")))
                    .Into(scheme.explanationTip));
    Add(scheme, BrakeCue(scheme, Icon("glyph/touch_app", 56)));
}

void BuildKeyboard(KeyboardInputView& scheme) {
    const auto arrow = [](std::string icon) { return KeyCap(Icon(std::move(icon), 24)); };
    Add(scheme, Tip(Plate(Gap::Tiny, arrow("glyph/west"), arrow("glyph/east"), TipText("hud.steer"),
                          Space(Gap::Small), arrow("glyph/south"), TipText("hud.brake")))
                    .Into(scheme.explanationTip));
    // There is no button on screen here, so the cue itself serves as the brake pivot.
    Add(scheme, BrakeCue(scheme, Letter("S")).Into(scheme.brakePivot));
}

void BuildSchemes(HudInputView& view, UIRect& parent) {
    using enum ControlType;
    using WithButtons = LeftRightBreakTouchInputController;
    // Added to the common parent and shared, so a change of scheme keeps the same finger tracking.
    // The keyboard scheme does not use it.
    auto& fingers = parent.Owner().AddComponent<TouchDrag>();
    // Sides of 0.48 leave 4% of the width free in the middle; the 0.14 of the next scheme leaves
    // 72%.
    BuildOpposingSides(AddScheme<WithButtons>(view, parent, LeftRightOpposingSide), fingers, 0.48f);
    BuildOpposingSides(AddScheme<WithButtons>(view, parent, LeftRightOpposingSideLessArea), fingers, 0.14f);
    BuildSameSide(AddScheme<WithButtons>(view, parent, LeftRightSameSide), fingers);
    // No brake button is added for this scheme; it has just the two steering areas.
    AddSteering(
        AddScheme<LeftRightBothBreakTouchInputController>(view, parent, LeftRightOpposingSideBothToBrake),
        fingers, TouchArea(0, 0.48f), TouchArea(0.52f, 1), false, "hud.tip_both");
    BuildTilt(AddScheme<AccelerometerBreakTouchInput>(view, parent, Accelerometer), fingers);
    BuildKeyboard(AddScheme<KeyboardInputView>(view, parent, Keyboard));
}

Node RearViewButton(HudInputView& view) {
    return hud::GlassButton("glyph/flip_camera_android")
        .Named("RearView")
        .With<PressArea>()
        .Configure<PressArea>([&view](PressArea& area) {
            // The rear view lasts as long as the press: true on touch, false on release.
            area.Pressed.Connect([&view](const PointerEvent&) { view.OnRearViewChange(true); });
            area.Released.Connect([&view](const PointerEvent&) { view.OnRearViewChange(false); });
        })
        .At(Anchor::TopRight, {0, -hud::MinimapSize.y - TouchSize - 2 * Gap::Small})
        .Into(view.rearViewButton);
}

}  // namespace

void HudInputView::Setup(const HudInputModel& model) {
    _displayRearViewButton = model.displayRearViewButton;
    SetControlType(model.selectecControl);
    ShowRearViewButton(true);
    SetBrakeButtonsState(model.canBrake);
}

void HudInputView::SetControlType(ControlType type) {
    _controlType = type;
    // A type without a scheme would hide them all, so the caller has to pass one that exists.
    for (const auto& [schemeType, scheme] : schemes) scheme->SetVisible(schemeType == type);
}

void HudInputView::SetBrakeButtonsState(bool enable) {
    // Goes to the hidden schemes too, so that one selected later already has the right state.
    for (const auto& [type, scheme] : schemes) scheme->SetBrakeButtonsState(enable);
}

void BuildHudInputView(HudInputView& view) {
    // The braking badge starts hidden, and HudInputController::Drive switches it on every poll.
    OverScene(view, Area().Fill().Do([&view](UIRect& rect) { BuildSchemes(view, rect); }),
              RearViewButton(view),
              Badge("hud.braking")
                  .Named("Braking")
                  .At(Anchor::BottomLeft, {24, hud::BottomRowHeight + Gap::Tiny})
                  .Into(view.braking)
                  .Hidden());
}

}  // namespace velkor
