/*
 * Builds small trees of rectangles and checks where anchors, rows, columns, grids and text sizes
 * put them. Rectangles made with Add are placed from their parent's lower left corner, and y runs
 * upwards. Step runs a frame, which brings the layout up to date, while RebuildLayout does so at
 * once for tests that need no frame. Expected boxes follow from the padding, spacing and sizes
 * given in each test.
 */
#include "engine/canvas/layout/grid_layout.h"
#include "engine/canvas/layout/linear_layout.h"
#include "engine/canvas/text/label.h"
#include "tests/engine/canvas/canvas_test_base.h"

namespace velkor {
namespace {

using Layout = CanvasTest;

// Fits the label to its text on both axes, so that a new text also changes its size.
Label& AddLabel(UIRect& parent, std::string_view text) {
    auto& label = UIRect::Create("Label", &parent).Owner().AddComponent<Label>();
    label.SetText(text);
    for (UIAxis axis : BothAxes) label.GetRect().SetFit(axis, true);
    return label;
}

TEST_F(Layout, AnchorsFollowAScreenThatIsScaledByHeight) {
    UIRect& sheet = UIRect::Create("Sheet", &root);
    sheet.Stretch({.left = 100, .right = 20, .top = 80});
    UIRect& corner = UIRect::Create("Corner", &sheet);
    corner.Pin(Anchor::TopRight, {-10, -10});
    corner.SetSize({200, 100});
    // The sheet's top right corner is at (1900, 1000); 10 in from there and less the size of 200
    // by 100 gives (1690, 890).
    EXPECT_THAT(corner.WorldBounds(), IsAt(Rect{1690, 890, 200, 100}));

    Service<Screen>().Resize(1260, 540);
    // Half the height halves every unit: the insets become 50, 10 and 40, and the sheet takes the
    // remaining 1200 by 500.
    EXPECT_THAT(sheet.WorldBounds(), IsAt(Rect{50, 0, 1200, 500}));
    EXPECT_THAT(corner.WorldBounds(), IsAt(Rect{1145, 445, 100, 50}));
}

TEST_F(Layout, CornersRunClockwiseFromTheLowerLeftThroughTurnAndScale) {
    UIRect& box = Add(root, {500, 500, 100, 40});
    box.SetRotation(90);
    box.SetScale(2);
    // The box turns about its lower left corner, which stays put. Its upper left, 40 above,
    // doubles to 80 and swings round to the left, to x 420.
    const Vector2 expected[] = {{500, 500}, {420, 500}, {420, 700}, {500, 700}};
    for (int i = 0; i < 4; ++i) EXPECT_LT(Distance(box.WorldCorners()[i], expected[i]), 0.01f) << i;
    EXPECT_TRUE(box.ContainsWorldPoint({450, 650}));
    EXPECT_FALSE(box.ContainsWorldPoint({550, 520}));

    UIRect& child = Add(box, {});
    child.SetWorldPosition({33, 44});
    EXPECT_LT(Distance(child.WorldPosition(), {33, 44}), 0.01f);
}

TEST_F(Layout, ARowSharesWhatIsLeftAndFollowsItsChildren) {
    UIRect& row = Add(root, {0, 0, 540, 100});
    row.Owner().AddComponent<LinearLayout>(LinearLayout::Flow::Row, 10.0f).SetPadding(Insets::All(10));
    UIRect& fixed = Add(row, {0, 0, 200, 40});
    UIRect& once = Add(row, {0, 0, 0, 80});
    UIRect& twice = Add(row, {0, 0, 0, 80});
    once.SetSizing(UIAxis::Horizontal, {.grow = 1});
    twice.SetSizing(UIAxis::Horizontal, {.grow = 2});
    Add(row, {0, 0, 999, 999}).SetFloating(true);
    Step();
    EXPECT_THAT(fixed.WorldBounds(), IsAt(Rect{10, 30, 200, 40}));
    // Padding and two gaps leave 500 of the 540, and the fixed child takes 200. The other 300 is
    // shared 1 to 2, so this child gets 200 and starts at 10 + 200 + 10 + 100 + 10 = 330. The
    // floating child takes no part.
    EXPECT_THAT(twice.WorldBounds(), IsAt(Rect{330, 10, 200, 80}));

    once.Owner().SetActive(false);
    fixed.BringToFront();
    Step();
    // With `once` hidden there is a single gap, so 520 - 10 - 200 = 310 is left; bringing `fixed`
    // to the front moved it to the end of the row.
    EXPECT_THAT(twice.WorldBounds(), IsAt(Rect{10, 10, 310, 80}));

    twice.Owner().DestroyNow();
    Step();
    EXPECT_EQ(fixed.WorldBounds().x, 10);
}

TEST_F(Layout, AColumnGrowsWithWrappedTextEvenWhileHiddenAndThenRests) {
    UIRect& column = Add(root, {0, 0, 300, 0});
    column.Owner().AddComponent<LinearLayout>(LinearLayout::Flow::Column);
    column.SetFit(UIAxis::Vertical, true);
    column.Owner().SetActive(false);
    Label& label = AddLabel(column, "one");
    label.SetWrapping(true);
    column.RebuildLayout();
    const float line = column.Height();
    EXPECT_NEAR(line, 34, 1);

    label.SetText("a text that is too long for one line\nand more");
    label.GetRect().RebuildLayout();
    // The first sentence wraps into two lines and the line break adds a third. Rebuilding from the
    // label is enough to resize the column above it.
    EXPECT_FLOAT_EQ(column.Height(), 3 * line);

    column.Owner().SetActive(true);
    Step();
    const int64_t layouts = canvas.LayoutCount();
    column.SetShift({5, 5});
    Step(3);
    EXPECT_EQ(canvas.LayoutCount(), layouts);
}

TEST_F(Layout, AGridWrapsByWidthOrSharesItOut) {
    UIRect& sheet = Add(root, {0, 0, 320, 0});
    sheet.SetFit(UIAxis::Vertical, true);
    auto& grid = sheet.Owner().AddComponent<GridLayout>();
    grid.SetSpacing({10, 10});
    for (int i = 0; i < 3; ++i) Add(sheet, {});
    UIRect& fourth = Add(sheet, {});
    Step();
    // Three cells of 100 and two gaps of 10 fill the 320 exactly, so the fourth starts a second
    // row.
    EXPECT_THAT(fourth.WorldBounds(), IsAt(Rect{0, 0, 100, 100}));
    EXPECT_EQ(sheet.Height(), 210);

    grid.SetConstraint(GridLayout::Constraint::FixedColumnCount, 2);
    grid.SetCellSize({0, 50});
    Step();
    // A cell width of 0 shares out the row: (320 - 10) / 2 = 155, which puts the second column at
    // 165.
    EXPECT_THAT(fourth.WorldBounds(), IsAt(Rect{165, 0, 155, 50}));
}

TEST_F(Layout, TagsStyleATextButNeverAPlayersName) {
    const auto width = [&](std::string_view text) { return AddLabel(root, text).PreferredWidth(); };
    EXPECT_FLOAT_EQ(width("<size=50%>Mira</size>"), width("Mira") / 2);
    EXPECT_FLOAT_EQ(width("<size=-14>Mira"), width("<size=14>Mira"));
    EXPECT_GT(width("<b>Mira</b>"), width("<color=#FF9900>Mira</color>"));
    for (const char* kept : {"a < b > c", "<size=nan>x", "<color=red>", "<b", "<i>x</i>"}) {
        EXPECT_EQ(AddLabel(root, kept).PlainText(), kept);
    }

    const std::string name = "<size=900><lt>X</b>";
    Label& label = AddLabel(root, "<b>" + EscapeMarkup(name) + "</b></b> wins");
    // The name's own tags survive as text, while the surplus closing tag after it vanishes.
    EXPECT_EQ(label.PlainText(), name + " wins");
    label.SetLiteralText(name);
    EXPECT_EQ(label.PlainText(), name);
    EXPECT_LT(label.PreferredHeight(), 40);
}

TEST_F(Layout, ATextShrinksBeforeItOverflowsAndTimersKeepTheirWidth) {
    Label& label = AddLabel(root, "Championship");
    label.GetRect().SetSize({label.PreferredWidth() * 0.7f, 40});
    EXPECT_TRUE(label.Overflows());
    // The text needs a scale of about 0.7 to fit, which a limit of 0.6 allows.
    label.SetSmallestScale(0.6f);
    EXPECT_FALSE(label.Overflows());

    label.SetStyle({.typeface = Typeface::Display, .equalDigits = true});
    label.SetText("11:11.111");
    const float ones = label.PreferredWidth();
    label.SetText("08:40.968");
    EXPECT_NEAR(label.PreferredWidth(), ones, 0.25f);
}

}  // namespace
}  // namespace velkor
