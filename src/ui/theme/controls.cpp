/*
 * Makes the buttons, bars, sliders and text fields of the kit as Node recipes. The buttons share
 * StyledButton and then override its sizes with later steps. The controls with moving parts first
 * add those parts as named children, and a last step finds them by name and hands them to the
 * Slider or TextField, so the names and the order of the steps matter.
 */
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor::theme {
namespace {

constexpr float ButtonLeastWidth = 280.0f;
constexpr float ButtonPadding = 44.0f;
constexpr float BarLeastWidth = 120.0f;
constexpr float HandleSize = 48.0f;

// The child must exist by now: the result of the search is used without a check.
UIRect& ChildOf(UIRect& parent, std::string_view name) {
    return UIRect::Of(*parent.Owner().FindChild(name));
}

Node BarFill(Color color) {
    return Block(color).Rounded(Infinity).Named("Fill").Fill();
}

}  // namespace

Node StyledButton(ButtonKind kind, const std::vector<Node>& content) {
    // The white background is there to give the button a shape; ButtonSkin replaces the colour as
    // soon as it is created.
    Node button = Row(Gap::Small)
                      .Named("Button")
                      .Padding(ButtonPadding, 0.0f)
                      .Centered()
                      .Background(Color::White)
                      .Leaning();
    for (const Node& child : content) button.Add(child);
    // The skin goes last, because on creation it looks for the Button and gathers the texts and
    // icons already below it. A child added to the returned node comes too late to be recoloured
    // with the state.
    return button.Height(ButtonHeight).MinWidth(ButtonLeastWidth).Clickable().With<ButtonSkin>(kind);
}

Node TextButton(ButtonKind kind, std::string key, std::string icon) {
    std::vector<Node> content;
    if (!icon.empty()) content.push_back(Icon(std::move(icon), 44.0f));
    content.push_back(Heading(key));
    // The object is named after its text key, or "Button" when the key is empty.
    return StyledButton(kind, content).Named(key.empty() ? "Button" : key);
}

Node PrimaryButton(std::string key, std::string icon) {
    return TextButton(ButtonKind::Primary, std::move(key), std::move(icon));
}

Node AccentButton(std::string key, std::string icon) {
    return TextButton(ButtonKind::Accent, std::move(key), std::move(icon));
}

Node SecondaryButton(std::string key, std::string icon) {
    return TextButton(ButtonKind::Secondary, std::move(key), std::move(icon));
}

// The later steps undo the padding and the least width of StyledButton; without that the button
// would stay at least 280 wide.
Node IconButton(std::string icon, ButtonKind kind) {
    return StyledButton(kind, {Icon(icon)})
        .Named(icon)
        .Padding(0.0f)
        .MinWidth(0.0f)
        .Size(TouchSize + Gap::Medium, TouchSize);
}

Node BackButton() {
    return IconButton("glyph/arrow_back").Named("Back").With<KeyShortcut>(Key::Escape);
}

// The button's target is the disc, not the area around it, so the state shows on the disc.
// Configure has to follow Clickable, which adds the Button.
Node CloseButton() {
    // The disc is smaller than the area that takes the touch.
    return Area(Disc(Colors::Raised, 64.0f).Named("Face").Add(Icon("glyph/close", 40.0f)))
        .Named("Close")
        .With<KeyShortcut>(Key::Escape)
        .Size(TouchSize)
        .At(Anchor::TopRight, {Gap::Large, Gap::Large})
        .Clickable()
        .Configure<Button>(
            [](Button& button) { button.target = ChildOf(button.GetRect(), "Face").GetGraphic(); });
}

// The content takes all the spare width and so pushes the button to the far end. Align::Start
// keeps the button at the top when the content is taller.
Node ClosingRow(float gap, Node content, std::function<void()> close) {
    return Row(gap, content.Grow(),
               IconButton("glyph/close")
                   .Named("Close")
                   .With<KeyShortcut>(Key::Escape)
                   .OnClick(std::move(close))
                   .AlignSelf(Align::Start));
}

Node Tab(std::string key, std::string icon) {
    return SecondaryButton(std::move(key), std::move(icon))
        .FontSize(TextSize::Body)
        .Height(TouchSize)
        .MinWidth(200.0f);
}

// This is a fixed picture of one state; it holds no control of its own. The sign of the offset
// turns with the side, so that the knob keeps the same distance from either end.
Node SwitchFace(bool on) {
    const Node knob = Disc(on ? Colors::Text : Colors::Muted, 40.0f);
    return Block(on ? Colors::Accent : Colors::Ink)
        .Rounded(Infinity)
        .Size(104.0f, 56.0f)
        .Add(Node(knob).At(on ? Anchor::Right : Anchor::Left, {on ? -Gap::Tiny : Gap::Tiny, 0.0f}));
}

Node ProgressBar(Color color, float height, Color track) {
    return Block(track)
        .Named("ProgressBar")
        .Rounded(Infinity)
        .Height(height)
        .MinWidth(BarLeastWidth)
        .Add(BarFill(color))
        .Do([](UIRect& rect) {
            // Without a handle the slider has only its fill to move.
            rect.Owner().AddComponent<Slider>().SetParts(&ChildOf(rect, "Fill"), nullptr);
        });
}

Node ValueSlider() {
    // The two insets take away all of the touch height but Gap::Small, which is left as the
    // thickness of the track. At the sides the track is drawn in by half a handle, 48 / 2 = 24, so
    // that a handle centred on either end stays within the area.
    const float inset = (TouchSize - Gap::Small) / 2.0f;
    const Node track =
        Block(Colors::Raised)
            .Rounded(Infinity)
            .Named("Track")
            .Fill({HandleSize / 2, HandleSize / 2, inset, inset})
            .Add(BarFill(Colors::Accent))
            .Add(Disc(Colors::Text, HandleSize).Named("Handle").Outlined(Colors::Accent, 6.0f));
    return Area(track).Named("Slider").Height(TouchSize).MinWidth(2.0f * BarLeastWidth).Do([](UIRect& rect) {
        UIRect& built = ChildOf(rect, "Track");
        rect.Owner().AddComponent<Slider>().SetParts(&ChildOf(built, "Fill"), &ChildOf(built, "Handle"));
    });
}

Node InputBox(std::string placeholderKey) {
    constexpr float LineHeight = 48.0f;
    // The order of the children is the order of drawing: the selection lies behind the text and
    // the caret in front. The line is clipped, so a long text does not run out of the box.
    const Node line =
        Area(
            Block(Colors::Accent.WithAlpha(0.35f)).Named("Selection").Size(0.0f, LineHeight).At(Anchor::Left),
            PlayerName(TextSize::Heading).Named("Text").At(Anchor::Left),
            Caption(std::move(placeholderKey))
                .Named("Placeholder")
                .FontSize(TextSize::Body)
                .Wrapping(false)
                .Fill(),
            Block(Colors::Accent).Named("Caret").Size(3.0f, LineHeight).At(Anchor::Left))
            .Named("Line")
            .Fill({Gap::Medium, Gap::Medium, 0.0f, 0.0f})
            .Clipped();
    return Block(Colors::Ink)
        .Named("InputBox")
        .Rounded(12.0f)
        .Outlined(Colors::Raised, 3.0f)
        .Height(TouchSize)
        .MinWidth(480.0f)
        .Add(line)
        .Do([](UIRect& rect) {
            UIRect& built = ChildOf(rect, "Line");
            auto& field = rect.Owner().AddComponent<TextField>();
            field.SetParts({ChildOf(built, "Text").Owner().GetComponent<Label>(), ChildOf(built, "Caret"),
                            ChildOf(built, "Selection"), ChildOf(built, "Placeholder")});
            // The frame is the child that Outlined builds, so that step must stay ahead of this
            // one. The reference is tested on each change of focus, as the frame may be gone by
            // then.
            field.FocusChanged.Connect([frame = Ref(ChildOf(rect, "Outline").GetGraphic())](bool focused) {
                if (frame) frame->SetColor(focused ? Colors::Accent : Colors::Raised);
            });
        });
}

}  // namespace velkor::theme
