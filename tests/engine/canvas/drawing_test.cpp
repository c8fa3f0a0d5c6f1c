/*
 * Draws shapes, text, lines and pictures into an offscreen window and checks the colours of single
 * points in the screenshot. A test builds its graphics with Draw, calls Shoot to lay them out and
 * take the picture, and reads that picture with Seen or pixel by pixel. The picture stays as it
 * was until the next Shoot, so a change to a graphic has to be followed by another one. The window
 * has half the canvas's width and height, so one pixel covers two canvas units each way.
 */
#include "engine/canvas/drawing/atlas.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/graphics/ui_line.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "engine/window/window.h"
#include "tests/engine/canvas/canvas_test_base.h"

namespace velkor {
namespace {

constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};

class Drawing : public CanvasTest {
protected:
    // Holds every test of this fixture to drawing without a logged error, whatever else it checks.
    ~Drawing() override { EXPECT_THAT(log.Errors(), testing::IsEmpty()); }

    template <class T, class... Args>
    T& Draw(UIRect& parent, Rect box, Color color, Args... args) {
        T& graphic = Add(parent, box).Owner().AddComponent<T>(args...);
        graphic.SetColor(color);
        return graphic;
    }

    void Shoot() {
        canvas.UpdateLayout();
        picture = window.Screenshot();
    }

    /// "r", "g", "b", or "." for black, at each point in canvas units.
    std::string Seen(std::initializer_list<Vector2> points) const {
        std::string seen;
        for (const Vector2 point : points) {
            // Canvas y runs up from the bottom while image rows run down from the top, hence the
            // flip: the point (75, 50) is read at column 37, row 514.
            const Pixel pixel =
                picture.At(FloorToInt(point.x / 2), picture.height - 1 - FloorToInt(point.y / 2));
            // Red is tested first, so white also reads as 'r'. A blend or a smoothed edge gives
            // '?', which no expected string contains, so points are best chosen well inside an
            // area.
            seen += pixel.r > 200                      ? 'r'
                    : pixel.g > 200                    ? 'g'
                    : pixel.b > 200                    ? 'b'
                    : pixel.r + pixel.g + pixel.b < 30 ? '.'
                                                       : '?';
        }
        return seen;
    }

    /// Red with a blue frame, an eighth of its side thick.
    static Sprite Framed(float size) {
        return Sprite::FromPainter({size, size}, [](int width, int height) {
            Image image(width, height, Blue);
            // Leaves an eighth blue on each side: at 128 pixels the frame is 16 thick and the red
            // square 96 wide.
            for (int y = height / 8; y < height - height / 8; ++y)
                std::fill_n(&image.At(width / 8, y), width - width / 4, Red);
            return image;
        });
    }

    Window window{{.width = 960, .height = 540, .offscreen = true}};
    Image picture;
};

TEST_F(Drawing, LayersClipsAndGroupsDecideWhatShowsInOneDrawCall) {
    Draw<UIShape>(root, {0, 0, 100, 100}, Color::Red).GetRect().sortLayer = 1;
    Draw<UIShape>(root, {50, 0, 100, 100}, Color::Green);
    UIRect& frame = Add(root, {200, 0, 100, 100});
    frame.clipsChildren = true;
    Draw<UIShape>(frame, {50, 50, 200, 200}, Color::Blue, BoxStyle{.cornerRadius = 40});
    UIRect& faded = Add(root, {400, 0, 100, 100});
    UIGroup::Of(faded.Owner()).SetAlpha(0.5f);
    Draw<UIShape>(faded, {0, 0, 100, 100}, Color::Red);
    Draw<Label>(root, {600, 0, 300, 300}, Color::Green, TextStyle{Typeface::Bold, 240}).SetText("I");
    Draw<Picture>(root, {0, 200, 160, 120}, Color::White, "flags/JP");
    Draw<UILine>(root, {300, 200, 0, 0}, Color::Green, 10.0f)
        .SetPoints(std::vector<Vector2>{{0, 0}, {100, 0}, {100, 100}}, true);
    Shoot();
    // Both squares cover x from 50 to 100; the red one shows there, though it was added first,
    // because of its higher layer.
    EXPECT_EQ(Seen({{75, 50}, {125, 50}}), "rg");
    // The blue shape reaches from (250, 50) to (450, 250), but its parent cuts it at x 300 and y
    // 100. The last point is within both boxes yet about 54 units from the corner's centre at
    // (290, 90), outside the radius of 40.
    EXPECT_EQ(Seen({{290, 90}, {310, 90}, {290, 110}, {252, 52}}), "b...");
    EXPECT_NEAR(picture.At(225, 515).r, 128, 2);
    EXPECT_EQ(Seen({{635, 150}, {635, 260}, {680, 150}}), "g..");
    // The second point lies on the side that closes the path, from (400, 300) back to (300, 200);
    // the third is inside the triangle, which stays empty.
    EXPECT_EQ(Seen({{350, 200}, {350, 250}, {380, 230}}), "gg.");
    EXPECT_EQ(window.Statistics().drawCalls, 1);
}

TEST_F(Drawing, AFadingClipFadesWhatItHoldsTowardsItsLeftAndRightEdgesAlone) {
    UIRect& strip = Add(root, {0, 0, 400, 100});
    strip.clipsChildren = true;
    strip.clipFadeWidth = 100.0f;
    for (int at = -1; at < 21; ++at)  // a row of narrow quads, one on each side half out of the strip
        Draw<UIShape>(strip, {20.0f * static_cast<float>(at), 0, 20, 100}, Color::Red);
    Shoot();
    // Reads the raw red value, as Seen would give just '?' for a half-faded pixel.
    const auto red = [this](float x, float y) {
        return static_cast<int>(picture.At(FloorToInt(x / 2), picture.height - 1 - FloorToInt(y / 2)).r);
    };
    // The fade eases in: a quarter half way in, so that what is near the edge is barely there.
    EXPECT_LT(red(3, 50), 20);
    EXPECT_NEAR(red(50, 50), 64, 20);
    EXPECT_GT(red(200, 50), 250);
    EXPECT_NEAR(red(350, 50), 64, 20);
    EXPECT_LT(red(397, 50), 20);
    EXPECT_GT(red(200, 3), 250) << "nor at the top";
}

TEST_F(Drawing, FillsCutAlongALineOrRoundTheClock) {
    auto& shape = Draw<UIShape>(root, {0, 0, 200, 200}, Color::Red);
    const struct {
        FillDirection direction;
        float amount;
        const char* quarters;  // clockwise from the top right
    } cases[] = {
        {FillDirection::Rightward, 0.5f, "..rr"},         {FillDirection::Downward, 0.3f, "r..r"},
        {FillDirection::Clockwise, 0.2f, "r..."},         {FillDirection::Clockwise, 0.7f, "rrr."},
        {FillDirection::CounterClockwise, 0.45f, "..rr"}, {FillDirection::CounterClockwise, 0.7f, ".rrr"},
        {FillDirection::Clockwise, 0.0f, "...."},         {FillDirection::Rightward, 0.0f, "...."}};
    // The centres of the quarters lie 45, 135, 225 and 315 degrees clockwise from the top. A
    // clockwise fill of 0.7 sweeps 252 degrees and so takes the first three, while 0.2 sweeps 72
    // and takes one.
    for (const auto& [direction, amount, quarters] : cases) {
        shape.SetFillDirection(direction);
        shape.SetFillAmount(amount);
        Shoot();
        EXPECT_EQ(Seen({{150, 150}, {150, 50}, {50, 50}, {50, 150}}), quarters) << amount;
    }
}

TEST_F(Drawing, PicturesFitSliceAndTile) {
    Service<Sprites>().Add("framed", Framed(128).Restyled(std::nullopt, 16));
    Draw<Picture>(root, {0, 0, 400, 128}, Color::White, "framed", Picture::Mode::Fit);
    Draw<Picture>(root, {0, 200, 400, 128}, Color::White, "framed", Picture::Mode::Sliced);
    Draw<Picture>(root, {0, 400, 200, 128}, Color::White, "framed", Picture::Mode::Tiled);
    Shoot();
    // Fit keeps the sprite square and centres it, from x 136 to 264, so 100 is empty and 144 falls
    // on the frame.
    EXPECT_EQ(Seen({{100, 64}, {144, 64}, {200, 64}}), ".br");
    // Slicing keeps the border 16 units thick; plain stretching would make it 50, and the point at
    // 24 would be blue.
    EXPECT_EQ(Seen({{8, 264}, {24, 264}, {376, 264}, {392, 264}}), "brrb");
    // The second tile begins with its frame at x 128 and is cut off at 200.
    EXPECT_EQ(Seen({{64, 464}, {128, 464}, {196, 464}, {210, 464}}), "rbr.");
}

TEST_F(Drawing, AScreenSurvivesTheAtlasFillingUp) {
    Draw<Label>(root, {600, 0, 300, 300}, Color::Green, TextStyle{Typeface::Bold, 240}).SetText("I");
    auto& changing = Draw<Picture>(root, {0, 400, 600, 600}, Color::White);
    const uint32_t generation = Service<Atlas>().Generation();
    // Each round adds one more sprite until the atlas starts a new generation. The label never
    // changes, so its point shows whether graphics already on screen are still drawn properly
    // afterwards; the limit of 100 keeps the loop finite.
    for (int i = 0; i < 100 && Service<Atlas>().Generation() == generation; ++i) {
        Service<Sprites>().Add(std::to_string(i), Framed(64));
        changing.SetSprite(std::to_string(i));
        Shoot();
        ASSERT_EQ(Seen({{635, 150}, {680, 150}, {300, 700}, {20, 700}}), "g.rb") << i;
    }
    EXPECT_NE(Service<Atlas>().Generation(), generation);
}

TEST_F(Drawing, APictureTooLargeForTheAtlasIsPaintedOnceWhileShownAndFreedAfter) {
    int paints = 0;
    Service<Sprites>().Add("large", Sprite::FromPainter({1000, 500}, [&](int width, int height) {
                               ++paints;
                               return Image(width, height, Pixel{255, 255, 255, 255});
                           }));
    auto& shown = Draw<Picture>(root, {0, 0, 1000, 500}, Color::White, "large");
    Shoot();
    shown.SetColor(Color::Green);
    Shoot();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(Seen({{500, 250}}), "g");

    shown.Owner().Destroy();
    Step();
    // A frame without the picture comes between its two uses; the second paint below shows that
    // its pixels were not kept.
    Shoot();
    Draw<Picture>(root, {0, 0, 1000, 500}, Color::Red, "large");
    Shoot();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(Seen({{500, 250}}), "r");
}

TEST_F(CanvasTest, SpriteNamesFromOutsideCannotLeaveTheirFolders) {
    auto& sprites = Service<Sprites>();
    for (const char* name : {"glyph/settings", "flags/br", "icons/coin", "icons/star"})
        EXPECT_TRUE(sprites.Find(name)) << name;
    // The last name would lead back to an existing icon if it were resolved, and is refused all
    // the same.
    for (const char* name : {"", "glyph/no_such_icon", "glyph/a", "flags/../iso-flags-png-320x240/br",
                             "/usr/share/iso-flags-png-320x240/br", "icons/../icons/coin"}) {
        EXPECT_FALSE(sprites.Find(name)) << name;
    }
}

}  // namespace
}  // namespace velkor
