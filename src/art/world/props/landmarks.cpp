/*
 * Models the large set pieces of the scenery in code, out of boxes, cylinders, beams, lathed
 * outlines and single quads, and registers each under the name by which it is looked up. Nearly
 * all of them go through a MeshBuilder, whose paint, placement and shading stay in force until the
 * next call that sets them. The order of calls therefore matters: a shape takes whatever was set
 * last, and an empty Place() is needed to get back to the mesh's own axes after a part was turned
 * or moved. Sizes are in metres, and boxes are given by their centre and full size.
 */
#include "art/kit/mesh_builder.h"
#include "art/world/props/props.h"
#include "engine/scene/resources.h"

namespace velkor::props {
namespace {

MeshPtr Villa() {
    constexpr Color Tiles = Color::Hex(0xD9603B);
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0xFBF3E2)).Box({0, 1.2f, 0}, {7, 8.4f, 10}).Box({2.5f, 0, 5}, {6, 6.4f, 6});
    // A four-sided cylinder that narrows to nothing is a pyramid. It sits at 5.4, the top of the
    // walls, and its stretch of 1.4 in z follows their 7 by 10 plan.
    mesh.Paint(Tiles).Place({0, 5.4f, 0}, {}, {1, 1, 1.4f}).Cylinder({}, {0, 2.6f, 0}, 5.7f, 0, 4);
    mesh.Place(Vector3{2.5f, 3.2f, 5})
        .Cylinder({}, {0, 1.8f, 0}, 4.9f, 0, 4)
        .Place()
        .Paint(Color::Hex(0x2E6FA8));
    // The panes stand 0.1 m in front of the walls, which end at x = 3.5 on the house and 5.5 on
    // the wing. In the same plane as the wall they would flicker.
    for (const Vector3 window :
         {Vector3{3.6f, 3.9f, -3}, {3.6f, 3.9f, 0}, {3.6f, 1.3f, -3}, {3.6f, 1.3f, 0}, {5.6f, 1.5f, 5}}) {
        mesh.Quad(window + Vector3{0, 0.7f, -0.6f}, window + Vector3{0, 0.7f, 0.6f},
                  window + Vector3{0, -0.7f, 0.6f}, window + Vector3{0, -0.7f, -0.6f});
    }
    return mesh.Build();
}

MeshPtr Lighthouse() {
    // Pairs of radius and height. Six points give five bands, which alternate in colour by the
    // parity of the ring.
    const std::array<Vector2, 6> tower{
        {{4.2f, -4}, {3.6f, 6}, {3.25f, 12}, {2.9f, 18}, {2.55f, 24}, {2.2f, 30}}};
    MeshBuilder mesh;
    mesh.Lathe(tower, 10, {.faceColor = [](int ring, int) { return ring % 2 == 0 ? Paper : Signal; }});
    mesh.Paint(Ink).Cylinder({0, 30, 0}, {0, 31, 0}, 3.0f, 3.4f, 10);
    mesh.Paint(Color::Hex(0xFFE9A8), 1.0f).Cylinder({0, 31, 0}, {0, 33.6f, 0}, 1.8f, 1.8f, 8, false);
    mesh.Paint(Signal).Cylinder({0, 33.6f, 0}, {0, 36.4f, 0}, 2.6f, 0, 8);
    return mesh.Build();
}

MeshPtr Sailboat() {
    MeshBuilder mesh;
    mesh.Paint(Paper, 0.5f).Place({}, {}, {1, 1, 3.4f}).Cylinder({0, -0.3f, 0}, {0, 1.4f, 0}, 1.2f, 1.8f, 6);
    // The sails' points all have x = 0, so mirroring leaves them in the same spot; only the
    // handedness of the placement differs between the two passes.
    for (const float mirror : {1.0f, -1.0f}) {
        mesh.Place({}, {}, {mirror, 1, 1})
            .Paint(Paper, 0.7f)
            .Triangle({0, 13, 0.6f}, {0, 1.8f, 0.6f}, {0, 1.8f, -4.8f});
        mesh.Paint(Action, 0.6f).Triangle({0, 11.5f, 0.9f}, {0, 1.6f, 5}, {0, 1.6f, 0.9f});
    }
    return mesh.Build();
}

MeshPtr WaterTower() {
    MeshBuilder mesh;
    for (int leg = 0; leg < 4; ++leg) {
        mesh.Place({}, {0, 90.0f * leg, 0}).Paint(Color::Hex(0x6B4632));
        // The second beam runs from this leg to the neighbouring one, so four quarter turns close
        // the ring of braces. Its ends follow the legs' slope, which puts a leg at about 2.59 at a
        // height of 1 and 2.11 at 8; moving the legs means moving these too.
        mesh.Beam({2.8f, -2, 2.8f}, {1.9f, 11, 1.9f}, 0.4f).Beam({2.6f, 1, 2.6f}, {2.1f, 8, -2.1f}, 0.22f);
    }
    mesh.Place().Paint(Color::Hex(0x5FB8B4)).Cylinder({0, 11, 0}, {0, 16, 0}, 3.4f, 3.4f, 10);
    mesh.Paint(Color::Hex(0x9A4A30)).Cylinder({0, 16, 0}, {0, 18.2f, 0}, 3.9f, 0, 10);
    return mesh.Build();
}

MeshPtr Floodlight() {
    MeshBuilder mesh;
    mesh.Paint(Steel).Cylinder({0, -2, 0}, {0, 26, 0}, 0.7f, 0.35f, 5, false);
    mesh.Place({0.3f, 27, 0}, {0, 0, -18})
        .Paint(Ink)
        .Box({}, {0.6f, 4.4f, 7.6f})
        .Paint(Color::Hex(0xFFFBEA), 1.0f);
    for (int lamp = 0; lamp < 8; ++lamp) {
        // The integer division picks the row and the remainder the column: lamp 5 is in row 1 and
        // column 1, at y = 1 and z = -0.9. The x of 0.45 clears the board's face at 0.3.
        const Vector3 at{0.45f, lamp / 4 * 2.0f - 1.0f, lamp % 4 * 1.8f - 2.7f};
        mesh.Quad(at + Vector3{0, 0.8f, -0.72f}, at + Vector3{0, 0.8f, 0.72f}, at + Vector3{0, -0.8f, 0.72f},
                  at + Vector3{0, -0.8f, -0.72f});
    }
    return mesh.Build();
}

/// A square of light that halo.glsl turns to the eye: its corners differ only in their uv.
MeshPtr Halo() {
    Geometry geometry;
    // Repeating x as z stands the square on the diagonal, so its bounds run from -1 to 1 on all
    // three axes and not on two. The uv is 0 at the centre and 1 or -1 at the edges.
    const auto corner = [](float x, float y) { return Vertex{{x, y, x}, {}, {x, y}}; };
    geometry.AddQuad(corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1));
    return std::make_shared<Mesh>(std::move(geometry));
}

/// Blocks of (width, top, depth), each on the last, for the sheet of windows; a neon band crowns each.
MeshPtr Tower(std::initializer_list<Vector3> blocks, Color neon) {
    // Metres of wall that one full width or height of the window sheet covers, so windows keep
    // their size on blocks of any shape.
    constexpr float SheetMetres = 56.0f;
    MeshBuilder mesh;
    float foot = -4.0f;
    for (const auto [width, top, depth] : blocks) {
        for (int wall = 0; wall < 4; ++wall) {
            // Each wall is laid out facing the same way and then turned into place. Odd walls swap
            // width and depth, because a quarter turn exchanges the two.
            const float half = (wall % 2 == 0 ? width : depth) / 2,
                        out = -(wall % 2 == 0 ? depth : width) / 2;
            // Starts each wall a quarter of the sheet further on, so that the four sides do not
            // show the same windows.
            const Vector2 corner{0.25f * wall, 0.0f};
            mesh.Place({}, {0, 90.0f * wall, 0})
                .Paint(Color::White.Shaded(wall % 2 == 0 ? 1.0f : 0.74f), 1.0f);
            // The windows stop 1 m short of the top to leave room for the neon band. On a 35 by 21
            // block that rises from -4 to 43, the wide wall spans 35 / 56 = 0.625 of the sheet
            // across and 46 / 56 = 0.82 down.
            mesh.Quad({-half, top - 1, out}, {half, top - 1, out}, {half, foot, out}, {-half, foot, out},
                      corner, corner + Vector2{2 * half, top - 1 - foot} / SheetMetres);
            mesh.Paint(neon.Shaded(4.0f), 1.0f)
                .Quad({-half, top, out}, {half, top, out}, {half, top - 1, out}, {-half, top - 1, out}, {},
                      {});
        }
        // Drops the last wall's turn of 270 degrees, which would lay the roof of an oblong block
        // crosswise.
        mesh.Place().Paint(Color::Grey, 1.0f);
        mesh.Quad({-width / 2, top, depth / 2}, {width / 2, top, depth / 2}, {width / 2, top, -depth / 2},
                  {-width / 2, top, -depth / 2}, {}, {});
        // The tops are heights above the origin and not the blocks' own heights, so they must rise
        // from one block to the next.
        foot = top;
    }
    return mesh.Build();
}

MeshPtr Blimp() {
    const std::array<Vector2, 8> hull{
        {{0, -22}, {2.6f, -18}, {5.4f, -9}, {6.2f, -1}, {6.2f, 4}, {5.4f, 12}, {3.2f, 17.5f}, {0, 19.5f}}};
    MeshBuilder mesh;
    // The hull is lathed about y and then laid along z. The radius of 0 at both ends closes it
    // without caps.
    mesh.Shade(Shading::Smooth).Place({}, {90, 0, 0}).Paint(Paper, 0.35f);
    mesh.Lathe(hull, 12, {.faceColor = [](int ring, int) {
                   return ring == 3 ? Accent : ring == 6 ? Action : Paper;
               }});
    // The fins and the cabin are given in the mesh's own axes, with the tail towards -z, so the
    // hull's turn has to be undone first.
    mesh.Shade(Shading::Flat)
        .Place()
        .Paint(Action, 0.35f)
        .Box({0, 0, -17.5f}, {12, 0.3f, 5})
        .Box({0, 0, -17.5f}, {0.3f, 12, 5});
    mesh.Paint(Ink).Box({0, -6.8f, 3}, {2.2f, 1.8f, 7});
    return mesh.Build();
}

/// A white dome on the crest, its slit open to the sky.
MeshPtr Observatory() {
    MeshBuilder mesh;
    mesh.Paint(Paper).Cylinder({0, -3, 0}, {0, 9, 0}, 6.0f, 6.0f, 14);
    mesh.Paint(Steel).Box({0, 2, 6.1f}, {2.4f, 4.2f, 0.2f});
    mesh.Shade(Shading::Smooth).Paint(Color::Hex(0xE3E9F2)).Ellipsoid({0, 9, 0}, {6.3f, 6.3f, 6.3f}, 16, 8);
    mesh.Shade(Shading::Flat).Paint(Ink).Place({0, 9, 0}, {-35, 0, 0}).Box({0, 4.6f, 0}, {1.8f, 2.6f, 3.4f});
    mesh.Place().Paint(Steel).Cylinder({4, 9, 0}, {4, 20, 0}, 0.25f, 0.1f, 5);
    mesh.Paint(Signal, 1.0f).Box({4, 20.2f, 0}, {0.6f, 0.6f, 0.6f});
    return mesh.Build();
}

/// Rock worn through: two piers and the span that joins them, in bands of the desert's reds.
MeshPtr RockArch() {
    constexpr int Blocks = 11;
    constexpr float Radius = 17.0f, Rise = 9.0f;  // m
    MeshBuilder mesh;
    for (const float side : {-1.0f, 1.0f}) {
        for (int band = 0; band < 4; ++band) {
            // Bands are 3 m apart but 3.2 m tall, so they overlap and leave no gaps. They also
            // narrow by 1 m each on the way up.
            mesh.Paint(Color::Hex(band % 2 == 0 ? 0xB5553A : 0xC96B45))
                .Box({side * Radius, -2.0f + 3.0f * band, 0}, {8.0f - band, 3.2f, 7.0f - 0.5f * band});
        }
    }
    // Includes both ends, so twelve blocks make the span: the first over the left pier at x = -17
    // and the last over the right one at 17. The two at the crown are about 4.8 m apart and 5.6 m
    // long, so neighbours overlap there.
    for (int block = 0; block <= Blocks; ++block) {
        const float angle = Pi * block / Blocks;
        const Vector3 at{-Radius * std::cos(angle), Rise + Radius * 0.75f * std::sin(angle), 0};
        mesh.Place(at, {0, 0, -90.0f + 180.0f * block / Blocks})
            .Paint(Color::Hex(block % 2 == 0 ? 0xA94A33 : 0xBF603F))
            .Box({}, {5.6f, 6.2f, 5.4f});
    }
    return mesh.Build();
}

/// The city's television tower: a shaft, a lit pod and a mast with a warning lamp.
MeshPtr TvTower() {
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0xC9D1DE)).Cylinder({0, -4, 0}, {0, 62, 0}, 3.4f, 1.6f, 10);
    // The pod reaches from 59.8 to 68.2 and so hides both the top of the shaft at 62 and the foot
    // of the mast at 68.
    mesh.Shade(Shading::Smooth).Paint(Color::Hex(0x2B3556)).Ellipsoid({0, 64, 0}, {8, 4.2f, 8}, 14, 6);
    mesh.Shade(Shading::Flat)
        .Paint(Color::Hex(0x00C3EE), 1.0f)
        .Cylinder({0, 63.2f, 0}, {0, 64.4f, 0}, 8.3f, 8.3f, 14, false);
    mesh.Paint(Color::Hex(0xC9D1DE)).Cylinder({0, 68, 0}, {0, 90, 0}, 0.9f, 0.3f, 6);
    mesh.Paint(Signal, 1.0f).Box({0, 90.4f, 0}, {1, 1, 1});
    return mesh.Build();
}

/// A big wheel of lit cabins, on two legs either side of its hub.
MeshPtr FerrisWheel() {
    constexpr int Cabins = 16;
    // The rim's lowest point is 4 m above the origin, and the cabin hanging there ends at 1.2 m. A
    // larger wheel needs a higher hub.
    constexpr float Radius = 18.0f, Hub = 22.0f;  // m
    constexpr std::array Neon{Color::Hex(0xFF4FA3), Color::Hex(0x00C3EE), Color::Hex(0xFFD23F)};
    MeshBuilder mesh;
    for (const float face : {-1.4f, 1.4f}) {
        mesh.Paint(Steel)
            .Beam({-9, -2, face * 3}, {0, Hub, face}, 0.7f)
            .Beam({9, -2, face * 3}, {0, Hub, face}, 0.7f);
        for (int spoke = 0; spoke < Cabins; ++spoke) {
            // The last spoke's b is a full turn, the same point as the first spoke's rim, which
            // closes the circle.
            const float a = 2.0f * Pi * spoke / Cabins, b = 2.0f * Pi * (spoke + 1) / Cabins;
            const Vector3 rim{Radius * std::cos(a), Hub + Radius * std::sin(a), face};
            const Vector3 next{Radius * std::cos(b), Hub + Radius * std::sin(b), face};
            mesh.Paint(Paper, 0.6f).Beam(rim, next, 0.45f);
            mesh.Paint(Steel).Beam({0, Hub, face}, rim, 0.2f);
        }
    }
    mesh.Paint(Ink).Cylinder({0, Hub, -2}, {0, Hub, 2}, 1.6f, 1.6f, 8);
    for (int cabin = 0; cabin < Cabins; ++cabin) {
        const float a = 2.0f * Pi * cabin / Cabins;
        // Cabins are moved round the rim but never turned, so they hang upright, 1.6 m below their
        // points. Their depth of 2 m fits between the two faces at -1.4 and 1.4.
        mesh.Paint(Neon[cabin % Neon.size()], 0.9f)
            .Box({Radius * std::cos(a), Hub + Radius * std::sin(a) - 1.6f, 0}, {2.2f, 2.4f, 2.0f});
    }
    return mesh.Build();
}

/// The racing school's tower: a striped shaft, a wing of classrooms and a glass cab over the track, with a
/// chequered flag on its mast. Its front faces +x.
MeshPtr ControlTower() {
    constexpr Color Glass = Color::Hex(0x7CC4EE);
    MeshBuilder mesh;
    mesh.Paint(Paper).Box({0, 7, 0}, {5, 20, 5}).Box({-7, 1.5f, 0}, {11, 7, 9});
    mesh.Paint(Action).Box({-7, 4.4f, 0}, {11.2f, 0.8f, 9.2f});
    // Slightly wider than the shaft, so the stripes stand 0.1 m proud of it.
    for (const float y : {5.0f, 10.0f, 15.0f}) mesh.Box({0, y, 0}, {5.2f, 1.1f, 5.2f});
    mesh.Paint(Glass, 0.35f);
    for (const float z : {-2.6f, 0.0f, 2.6f})
        mesh.Quad({-1.5f, 2.8f, z - 1}, {-1.5f, 2.8f, z + 1}, {-1.5f, 0.6f, z + 1}, {-1.5f, 0.6f, z - 1});
    mesh.Cylinder({0, 17, 0}, {0, 20.4f, 0}, 4.3f, 5.4f, 8);
    mesh.Paint(Ink).Cylinder({0, 20.4f, 0}, {0, 21.2f, 0}, 6.0f, 6.0f, 8);
    mesh.Paint(Steel).Cylinder({0, 21, 0}, {0, 29, 0}, 0.18f, 0.12f, 5, false);
    constexpr int Squares = 4;
    constexpr float Square = 0.7f;  // m
    // Two rows of four squares make a flag of 2.8 by 1.4 m, hung from just below the top of the
    // mast. The parity of row plus column gives the chequers.
    for (int row = 0; row < Squares / 2; ++row) {
        for (int column = 0; column < Squares; ++column) {
            const Vector3 corner{0, 28.8f - row * Square, 0.1f + column * Square};
            mesh.Paint((row + column) % 2 == 0 ? Ink : Paper)
                .Quad(corner, corner + Vector3{0, 0, Square}, corner + Vector3{0, -Square, Square},
                      corner + Vector3{0, -Square, 0});
        }
    }
    return mesh.Build();
}

}  // namespace

// The names are the keys that the rest of the program looks meshes up by, so renaming one here
// breaks whatever asks for it. Builders that take arguments are wrapped in a lambda, since
// Resources is given functions without any.
void RegisterLandmarks(Resources& resources) {
    resources.Register<Mesh>("props/villa", Villa);
    resources.Register<Mesh>("props/lighthouse", Lighthouse);
    resources.Register<Mesh>("props/sailboat", Sailboat);
    resources.Register<Mesh>("props/water_tower", WaterTower);
    resources.Register<Mesh>("props/observatory", Observatory);
    resources.Register<Mesh>("props/rock_arch", RockArch);
    resources.Register<Mesh>("props/tv_tower", TvTower);
    resources.Register<Mesh>("props/ferris_wheel", FerrisWheel);
    resources.Register<Mesh>("props/control_tower", ControlTower);
    resources.Register<Mesh>("props/floodlight", Floodlight);
    resources.Register<Mesh>("props/halo", Halo);
    resources.Register<Mesh>("props/blimp", Blimp);
    resources.Register<Mesh>("props/slab_tower", [] { return Tower({{35, 43, 21}}, Accent); });
    resources.Register<Mesh>("props/stepped_tower", [] {
        return Tower({{28, 46, 28}, {21, 75, 21}, {10.5f, 90, 10.5f}}, Color::Hex(0xFF4FA3));
    });
}

}  // namespace velkor::props
