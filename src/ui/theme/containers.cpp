/*
 * Makes the kit's containers out of Node recipes, from plain rows and columns up to whole screens.
 * A choice that hangs on the parent, such as which way a gap runs, is made inside a step, because
 * the parent is known only when the node is built. PopUp wraps its content in a panel and passes
 * it to FullScreen, which composes the whole onto the view.
 */
#include "engine/canvas/layout/grid_layout.h"
#include "engine/canvas/layout/linear_layout.h"
#include "engine/canvas/layout/safe_area_fitter.h"
#include "ui/theme/motion.h"
#include "ui/theme/theme.h"

namespace velkor::theme {
namespace {

constexpr float PopUpLeastWidth = 720.0f;
constexpr float PopUpStartScale = 0.85f;
constexpr float IndicatorThickness = 6.0f;
constexpr Color Dimming = Color::Hex(0x04070E, 0.7f);

// The content and the indicator look up the ScrollView on their parent while they are being built,
// so With<ScrollView> has to stay ahead of both Add calls.
Node Scroll(UIAxis axis, Node content) {
    const auto view = [](UIRect& child) -> ScrollView& {
        return *child.Owner().Parent()->GetComponent<ScrollView>();
    };
    content.Do([view](UIRect& rect) { view(rect).SetContent(rect); });
    Node indicator =
        Block(Colors::Muted.WithAlpha(0.45f)).Rounded(IndicatorThickness).Hidden().Do([=](UIRect& rect) {
            const bool vertical = axis == UIAxis::Vertical;
            rect.Pin(vertical ? Anchor::Right : Anchor::Bottom);
            // Only the thickness is fixed here: a vertical indicator starts 6 wide and 0 long.
            rect.SetSize(vertical ? Vector2{IndicatorThickness, 0.0f} : Vector2{0.0f, IndicatorThickness});
            view(rect).SetIndicator(rect);
        });
    return Node("Scroll")
        .With<ScrollView>(axis)
        .Add(std::move(content))
        .Add(std::move(indicator))
        .FillWidth()
        .FillHeight();
}

/// Soft, and lower than what casts it.
Node Shadow() {
    return Node("Shadow")
        .With<UIShape>(BoxStyle{.cornerRadius = 48.0f, .softness = 64.0f})
        .Tint(Color::Black.WithAlpha(0.45f))
        .Fill({-8.0f, -8.0f, 8.0f, -24.0f});
}

}  // namespace

Node Row(float gap) {
    return Node("Row").With<LinearLayout>(LinearLayout::Flow::Row, gap);
}

Node Column(float gap) {
    return Node("Column").With<LinearLayout>(LinearLayout::Flow::Column, gap);
}

Node Layers() {
    return Node("Layers").With<LinearLayout>(LinearLayout::Flow::Overlay);
}

// Zero or fewer columns leaves their number flexible instead of fixed.
Node Grid(int columns, Vector2 cell, float gap) {
    return Node("Grid").With<GridLayout>().Configure<GridLayout>([=](GridLayout& grid) {
        grid.SetConstraint(
            columns > 0 ? GridLayout::Constraint::FixedColumnCount : GridLayout::Constraint::Flexible,
            columns);
        grid.SetCellSize(cell);
        grid.SetSpacing({gap, gap});
    });
}

Node Panel(float gap) {
    return Column(gap).Padding(Gap::Large).Background(Colors::Panel).CatchesPointer();
}

Node Card(float gap) {
    return Column(gap).Padding(Gap::Medium).Background(Colors::Raised);
}

Node Plate(float gap) {
    return Row(gap).Padding(40.0f, Gap::Small).Background(Colors::Glass).Leaning();
}

Node Pill(float gap) {
    return Row(gap)
        .Padding(Gap::Medium, Gap::Tiny)
        .Background(Colors::Glass, Infinity)
        .Outlined(Colors::Raised, 2.0f);
}

Node Spacer() {
    return Node("Spacer").Grow();
}

Node Space(float length) {
    // In a row the length is a width; in a column, an overlay or any other parent it is a height.
    // The node needs a parent rect.
    return Node("Space").Do([length](UIRect& rect) {
        const auto* line = dynamic_cast<LinearLayout*>(rect.ParentRect()->Layout());
        rect.SetLength(
            line && line->GetFlow() == LinearLayout::Flow::Row ? UIAxis::Horizontal : UIAxis::Vertical,
            length);
    });
}

Node Divider() {
    // Space gives the 2 units along the parent's flow, and the stretch covers the other axis: in a
    // column the line is 2 high and as wide as the column.
    return Space(2.0f).AlignSelf(Align::Stretch).Background(Colors::Raised, 1.0f);
}

Node VerticalScroll(Node content) {
    return Scroll(UIAxis::Vertical, std::move(content));
}

Node HorizontalScroll(Node content) {
    return Scroll(UIAxis::Horizontal, std::move(content));
}

Node Backdrop() {
    const auto stripe = [](float x, float width, float alpha) {
        return Block(Colors::Accent.WithAlpha(alpha))
            .Leaning()
            .FadingTo(Colors::Accent.WithAlpha(0.0f))
            .Width(width)
            .At(Anchor::Center, {x, 0.0f})
            .FillHeight();
    };
    return Block(Lerp(Colors::Ink, Colors::Panel, 0.55f))
        .FadingTo(Colors::Ink)
        .Named("Backdrop")
        .Fill()
        .CatchesPointer()
        .Add(stripe(0.0f, 440.0f, 0.07f))
        .Add(stripe(180.0f, 240.0f, 0.05f));
}

// The ground covers the whole area, while only the content goes through the safe area fitter and
// the margin. The items of the content lie over one another, later ones in front.
void FullScreen(Component& view, int sortLayer, const Node& ground, const std::vector<Node>& content) {
    Node layers = Layers().Fill(Insets::All(Gap::Margin));
    for (const Node& child : content) layers.Add(child);
    Compose(view,
            Area(Node(ground).Fill(), Area(layers).Fill().With<SafeAreaFitter>()).Fill().OnLayer(sortLayer));
}

void PopUp(Component& view, Node content) {
    PopUp(view, std::move(content), Area().Hidden());
}

void PopUp(Component& view, Node content, const Node& corner) {
    const Node crest = Block(Colors::Accent).Leaning().Size(160.0f, 8.0f).At(Anchor::Top, {0.0f, 4.0f});
    // Later steps win, so this padding replaces the one that Panel sets. The crest and the corner
    // come after the content and the outline and so lie in front of them. The crest is floating,
    // so it takes no room in the column.
    const Node panel = Panel(Gap::None, content.Centered())
                           .Padding({64.0f, 64.0f, 56.0f, 56.0f})
                           .MinWidth(PopUpLeastWidth)
                           .Outlined(Colors::Raised, 2.0f)
                           .Add(crest)
                           .Add(corner);
    // The dimming only fades in, since it enters from no offset and at full scale, while the panel
    // and its shadow also grow together from 0.85.
    FullScreen(view, SortLayer::PopUp, Block(Dimming).CatchesPointer().Entering({}),
               {Layers(Shadow(), panel)
                    .AlignSelf(Align::Center)
                    .With<Entrance>(Vector2::Zero, PopUpStartScale, 0.0f)});
    view.Owner().AddComponent<RaiseOnShow>();
}

}  // namespace velkor::theme
