/*
 * Checks the drawing kit by its results: the winding and normals of built meshes, the pixels of
 * painted pictures and the values of the noise. The expectations come from plain geometry or from
 * doing the same work in two ways, such as painting a picture whole and in bands. No scene, window
 * or service is set up for them.
 */
#include <gtest/gtest.h>

#include "art/kit/mesh_builder.h"
#include "art/kit/noise.h"
#include "art/kit/painter.h"

namespace velkor {
namespace {

TEST(MeshBuilderTest, EverySolidFacesOutwardsEvenWhenMirroredOrSmooth) {
    // Each solid is convex and has the origin inside it, which the outward test below relies on.
    // One built away from the origin could fail with correct winding.
    const std::function<void(MeshBuilder&)> solids[] = {
        [](MeshBuilder& mesh) { mesh.Box({}, {1, 2, 3}); },
        [](MeshBuilder& mesh) { mesh.Cylinder({0, -1, 0}, {0, 1, 0}, 1, 0, 6); },
        [](MeshBuilder& mesh) { mesh.Beam({-1, -1, 0}, {1, 1, 0}, 0.5f); },
        [](MeshBuilder& mesh) { mesh.Ellipsoid({}, {1, 2, 3}, 8, 4); },
        [](MeshBuilder& mesh) { mesh.Append(MeshBuilder().Box({}, Vector3::One).GetGeometry()); }};
    for (const auto& add : solids) {
        for (const float mirror : {1.0f, -1.0f}) {
            MeshBuilder mesh;
            // The negative x scale mirrors the solid and so reverses the winding of its triangles,
            // unless the builder turns them back.
            add(mesh.Shade(mirror > 0 ? Shading::Flat : Shading::Smooth)
                    .Place({}, {10, 20, 30}, {mirror, 2, 1}));
            const auto& [vertices, indices, submeshes] = mesh.GetGeometry();
            ASSERT_FALSE(indices.empty());
            for (std::size_t first = 0; first < indices.size(); first += 3) {
                const Vertex &a = vertices[indices[first]], &b = vertices[indices[first + 1]],
                             &c = vertices[indices[first + 2]];
                const Vector3 front = Cross(b.position - a.position, c.position - a.position);
                // The origin lies behind each face, so a front that points outwards has a positive
                // product with any point on that face.
                EXPECT_GT(Dot(front, a.position), 0);
                EXPECT_GT(Dot(front, a.normal), 0);
            }
        }
    }
}

TEST(PainterTest, FillsAConcaveOutlineAndClipsAtTheEdges) {
    // The notch is at (8, 8) and the tip at (20, 8), so on row 8 pixel 11 is inside the arrow
    // while pixel 3 lies in the notch. The corners beyond 0 and 16 make the outline cross the
    // edges of the picture.
    const std::array<Vector2, 4> arrow{{{-4, -4}, {20, 8}, {-4, 20}, {8, 8}}};
    const Image image = Painter(16, 16, Color::Black).Polygon(arrow, Color::White).GetImage();
    EXPECT_EQ(image.At(11, 8).ToColor(), Color::White);
    EXPECT_EQ(image.At(3, 8).ToColor(), Color::Black);
    EXPECT_EQ(image.At(15, 0).ToColor(), Color::Black);
}

TEST(PainterTest, APictureInBandsIsThePictureAndAFringeOverClearTakesTheColour) {
    constexpr int Width = 96, Height = 300;  // in several bands, the last a short one
    Painter dot(5, 5);
    dot.Disc({2.5f, 2.5f}, 2.0f, Color::Blue);
    const auto paint = [&](Painter& painter) {
        // The wash is opaque where uv.y is below 0.5 and clear from there on, so the later shapes
        // blend over both kinds of ground.
        painter.Wash([](Vector2 uv) { return Color(uv.x, uv.y, 0.5f, uv.y < 0.5f ? 1.0f : 0.0f); })
            .Disc({40, 140}, 50, Color::Red.WithAlpha(0.6f), 8)
            .Line({0, 10}, {96, 290}, 9, Color::Green)
            .Rectangle({10, 200, 60, 70}, Color::White, 6)
            .Stamp(dot.GetImage(), 70, 62);
        const std::array<Vector2, 3> wedge{{{5, 60}, {90, 130}, {20, 250}}};
        painter.Polygon(wedge, Color::Yellow.WithAlpha(0.5f));
        return painter.GetImage();
    };
    Painter whole(Width, Height);
    const Image banded = PaintInBands(Width, Height, [&](int top, int rows) {
        Painter band(Width, Height, top, rows);
        return paint(band);
    });
    EXPECT_EQ(banded.width, Width);
    EXPECT_EQ(banded.height, Height);
    EXPECT_TRUE(banded.pixels == paint(whole).pixels);

    // Where the edge fades out over nothing, so that a filtered edge is not darkened.
    const Image fringe = Painter(8, 8).Disc({4.5f, 4.5f}, 1.5f, Color::Red).GetImage();
    // The centre of pixel (2, 4) is 2 from the disc's centre, past its radius of 1.5. It has no
    // coverage, yet must hold the disc's red.
    EXPECT_EQ(fringe.At(2, 4), (Pixel{255, 0, 0, 0}));
    EXPECT_EQ(fringe.At(4, 4).a, 255);
}

TEST(NoiseTest, TilesAfterItsPeriod) {
    // The two points are one period of 4 apart on both axes: 0.25 + 4 = 4.25 and 3.5 - 4 = -0.5.
    // The next check, a single unit away, rules out noise that is constant or repeats too soon.
    EXPECT_FLOAT_EQ(noise::Fractal({0.25f, 3.5f}, 3, 1, 4), noise::Fractal({4.25f, -0.5f}, 3, 1, 4));
    EXPECT_NE(noise::Fractal({0.25f, 3.5f}, 3, 1, 4), noise::Fractal({1.25f, 3.5f}, 3, 1, 4));
}

}  // namespace
}  // namespace velkor
