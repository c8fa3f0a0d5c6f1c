/*
 * Builds the meshes that stand beside a track and registers each under a name. The builders work
 * in local coordinates with y up and the ground near 0, and start their posts and walls below it
 * so that uneven land leaves no gap. Those with pictures share the sheet from signs.cpp: they
 * model the plain parts, blank them out and then add the faces. Flat parts are added once for each
 * side, by a half turn or a mirror. RegisterTrackside ties these functions to the names, with
 * colours and sponsors as arguments.
 */
#include "art/world/props/props.h"
#include "art/world/props/signs.h"
#include "engine/scene/resources.h"

namespace velkor::props {
namespace {

constexpr Color Glass = Color::Hex(0x3C7DB8);
constexpr Color LampGlow = Color::Hex(0xFFF3CF);

// The lit and unlit lamps share one shape and differ in the paint of the head, which spans x from
// 2.0 to 3.4 and so swallows the end of the arm at 2.2.
MeshPtr Lamp(bool isLit) {
    MeshBuilder mesh;
    mesh.Paint(Steel).Cylinder({0, -1, 0}, {0, 8.2f, 0}, 0.19f, 0.13f, 4, false);
    mesh.Beam({-0.05f, 8.1f, 0}, {2.2f, 8.9f, 0}, 0.16f);
    mesh.Paint(isLit ? LampGlow : Paper, isLit ? 1.0f : 0.3f).Box({2.7f, 8.9f, 0}, {1.4f, 0.22f, 0.55f});
    // The pennant is flat, so it is added again after a half turn about its own middle at x =
    // 0.68, which puts both copies in the same place but facing opposite ways.
    for (const float turn : {0.0f, 180.0f}) {
        mesh.Place({0.68f, 0, 0}, {0, turn, 0}).Paint(Accent, 0.5f);
        mesh.Quad({-0.48f, 7.0f, 0}, {0.48f, 7.0f, 0}, {0.48f, 5.0f, 0}, {-0.48f, 5.0f, 0});
        mesh.Paint(Paper, 0.5f).Triangle({-0.48f, 5.0f, 0}, {0.48f, 5.0f, 0}, {0, 4.4f, 0});
    }
    return mesh.Build();
}

/// An arrow points along +z on both faces of its board, whereas a number must not be mirrored.
enum class BoardBack { Mirrored, Readable };

// The post ends at the lower edge of the board: for a size of 1.8 at a height of 3.2 that is 3.2 -
// 0.9 = 2.3.
MeshPtr Board(Rect picture, float size, float height, BoardBack back = BoardBack::Readable) {
    MeshBuilder mesh;
    mesh.Paint(Steel).Beam({0, -1, 0}, {0, height - size / 2, 0}, 0.16f);
    signs::BlankOut(mesh);
    for (const float mirror : {1.0f, -1.0f}) {
        // Scaling x and z by -1 is a half turn, which keeps a number readable from behind. Scaling
        // x alone leaves z as it was, so the tip of an arrow stays at +z on the back as well.
        signs::AddFace(mesh.Place({}, {}, {mirror, 1, back == BoardBack::Mirrored ? 1 : mirror}),
                       {0.02f, height, 0}, {size, size}, picture);
    }
    return mesh.Build();
}

MeshPtr Billboard(int sponsor) {
    MeshBuilder mesh;
    for (const float z : {-3.6f, 3.6f}) mesh.Paint(Steel).Beam({0, -2, z}, {0, 4.2f, z}, 0.35f);
    mesh.Paint(Ink).Box({0, 5.4f, 0}, {0.4f, 3.1f, 11.3f});
    signs::BlankOut(mesh);
    for (const float turn : {0.0f, 180.0f}) {
        // The box reaches 0.2 from the middle and the face lies at 0.3, clear of it. The face is
        // 0.3 shorter and lower than the box, which leaves a dark rim of 0.15 all round.
        signs::AddFace(mesh.Place({}, {0, turn, 0}), {0.3f, 5.4f, 0}, {11.0f, 2.8f}, signs::Sponsor(sponsor));
    }
    return mesh.Build();
}

/// To be bent: one unit long, in enough pieces to follow a curve, with u for the shader to repeat.
MeshPtr Banners() {
    constexpr int Pieces = 14;
    constexpr float Foot = 0.9f, Height = 1.25f;
    MeshBuilder mesh;
    for (const float turn : {0.0f, 180.0f}) {
        mesh.Place({}, {0, turn, 0});
        for (int piece = 0; piece < Pieces; ++piece) {
            // Each piece takes a fourteenth of the sheet's full width, so one unit of banner shows
            // the four sponsors in turn. Row and height come from Sponsor(0), as the boards share
            // one row. With no plain parts in the mesh, BlankOut is not needed.
            const Rect part{static_cast<float>(piece) / Pieces, signs::Sponsor(0).y, 1.0f / Pieces,
                            signs::Sponsor(0).height};
            signs::AddFace(mesh, {0, Foot + Height / 2, (piece + 0.5f) / Pieces - 0.5f},
                           {1.0f / Pieces, Height}, part);
        }
    }
    return mesh.Build();
}

/// Skins an outline of (x, y) points along z, with closed ends if it is convex.
void Extrude(MeshBuilder& mesh, std::span<const Vector2> outline, float from, float to, bool isSolid) {
    // The two rings hold the same outline in the same order at either end, so that Loft can join
    // them point by point.
    std::array<Ring, 2> rings;
    for (const auto [x, y] : outline) {
        rings[0].push_back({x, y, from});
        rings[1].push_back({x, y, to});
    }
    mesh.Loft(rings, {.closed = isSolid, .capStart = isSolid, .capEnd = isSolid});
}

// The front of the stand is at x = 0 and the rows climb towards -x. Parts with one colour and no
// picture come first, since BlankOut would wipe the pictures of boards added before it.
MeshPtr Stand(Color roof) {
    constexpr float End = StandLength / 2, Back = -StandDepth + 0.6f;
    constexpr float Top = StandFirstRow.y + StandRows * StandRowHeight;
    MeshBuilder mesh;
    // The outline starts at the foot of the back wall, goes over its top and descends row by row
    // to the front.
    std::vector<Vector2> steps{{Back, -3}, {Back, Top + 1.2f}, {Back + 0.4f, Top + 1.2f}};
    for (int row = StandRows - 1; row >= 0; --row) {
        const float floor = StandFirstRow.y + row * StandRowHeight;
        // Each row adds a riser straight down from the last point and then a tread. Row 0 ends
        // 0.35 of a row's depth in front of StandFirstRow.x and row 1 ends 0.65 behind it, so a
        // tread is one row deep.
        steps.push_back({steps.back().x, floor});
        steps.push_back({StandFirstRow.x - (row - 0.35f) * StandRowDepth, floor});
    }
    // The stepped outline is not convex, so it gets no caps; the cheeks below close its ends.
    Extrude(mesh.Paint(Color::Hex(0x76849C)), steps, -End, End, false);
    mesh.Paint(Concrete).Box({-0.4f, -0.3f, 0}, {0.8f, 5.4f, StandLength});
    const std::array<Vector2, 4> cheek{
        {{Back, -3}, {Back, Top + 1.2f}, {0, StandFirstRow.y + 0.4f}, {0, -3}}};
    for (const float z : {-End - 0.3f, End}) Extrude(mesh, cheek, z, z + 0.3f, true);

    for (const float z : {-End, -End / 3, End / 3, End}) {
        mesh.Paint(Paper)
            .Beam({Back, Top, z}, {Back, Top + 3.6f, z}, 0.35f)
            .Beam({Back, Top + 1.2f, z}, {-3.5f, Top + 4.5f, z}, 0.22f);
    }
    constexpr int Bays = 7;
    const std::array<Vector2, 4> canopy{
        {{Back - 0.6f, Top + 3.7f}, {0.4f, Top + 5.5f}, {0.4f, Top + 5.0f}, {Back - 0.6f, Top + 3.4f}}};
    // An odd number of bays gives both ends the roof colour. Neighbours take their shared edge
    // from the same call, so no gap opens, and the canopy overhangs the stand by 0.7 at each end.
    for (int bay = 0; bay < Bays; ++bay) {
        const auto edge = [](int index) {
            return (StandLength + 1.4f) * (static_cast<float>(index) / Bays - 0.5f);
        };
        Extrude(mesh.Paint(bay % 2 == 0 ? roof : Paper, 0.35f), canopy, edge(bay), edge(bay + 1), true);
    }
    const std::array<Vector2, 4> rail{
        {{Back, Top + 1.3f}, {0, StandFirstRow.y + 0.5f}, {0, StandFirstRow.y - 0.4f}, {Back, Top + 0.4f}}};
    // The rail is 0.5 thick against the cheek's 0.3 and is centred on it, so it stands out by 0.1
    // on either side.
    for (const float z : {-End - 0.4f, End - 0.1f}) Extrude(mesh.Paint(roof, 0.35f), rail, z, z + 0.5f, true);

    signs::BlankOut(mesh);
    constexpr float BoardLength = StandLength / signs::SponsorCount;
    for (int sponsor = 0; sponsor < signs::SponsorCount; ++sponsor) {
        // The boards fill the length of the stand exactly, and lie 0.06 in front of the concrete
        // to stay clear of its surface.
        signs::AddFace(mesh, {0.06f, 1.6f, (sponsor + 0.5f) * BoardLength - End},
                       {BoardLength, BoardLength / 4}, signs::Sponsor(sponsor));
    }
    return mesh.Build();
}

MeshPtr Pits() {
    constexpr int Garages = 8;
    constexpr float Pitch = (PitsLength - 8.0f) / Garages;
    // Indexed by garage, so it needs at least as many colours as there are garages.
    constexpr std::uint32_t Teams[] = {0xFF9900, 0x00C3EE, 0xE8363F, 0x3DDC84,
                                       0xC77DFF, 0xFFD23F, 0x1468D8, 0xFF6FAE};
    MeshBuilder mesh;
    // The storeys rest on each other: the walls end at 4.7, the glass runs from there to 7.1 and
    // the roof slab from there to 7.6. A change to one height has to be carried through the rest.
    mesh.Paint(Paper, 0.3f).Box({-PitsDepth / 2, 1.2f, 0}, {PitsDepth, 7.0f, PitsLength});
    mesh.Paint(Glass, 0.6f)
        .Box({-PitsDepth / 2 - 0.5f, 5.9f, 0}, {PitsDepth - 2.5f, 2.4f, PitsLength - 3.0f});
    mesh.Paint(Paper, 0.4f)
        .Box({-PitsDepth / 2 + 0.5f, 7.35f, 0}, {PitsDepth + 1.0f, 0.5f, PitsLength + 1.0f});
    for (int garage = 0; garage < Garages; ++garage) {
        // Centres the row of garages on z = 0: the first of eight lies at -3.5 pitches and the
        // last at 3.5.
        const float z = (garage + 0.5f - Garages / 2.0f) * Pitch;
        mesh.Paint(Paper, 0.3f).Beam({-1.2f, 4.7f, z}, {0.4f, 7.2f, z}, 0.35f);
        mesh.Paint(Ink).Box({0, 1.0f, z}, {0.2f, 4.2f, Pitch - 1.2f});
        mesh.Paint(Color::Hex(Teams[garage]), 0.5f).Box({0.3f, 3.6f, z}, {0.8f, 0.8f, Pitch - 0.8f});
    }
    // The placement also holds for the two cylinders after this one, so their heights count from
    // 7.5, inside the roof slab.
    mesh.Place(Vector3{-PitsDepth / 2, 7.5f, 0})
        .Paint(Concrete)
        .Cylinder({}, {0, 5, 0}, 2.4f, 2.4f, 8, false);
    mesh.Paint(Glass, 0.6f).Cylinder({0, 5, 0}, {0, 7.6f, 0}, 3.6f, 4.5f, 8);
    mesh.Paint(Signal).Cylinder({0, 7.6f, 0}, {0, 8.5f, 0}, 5.0f, 4.2f, 8);
    return mesh.Build();
}

MeshPtr MarshalPost() {
    MeshBuilder mesh;
    mesh.Paint(Paper).Box({0, 0.6f, 0}, {2.4f, 3.6f, 2.4f});
    mesh.Paint(Glass, 0.5f).Box({0, 2.9f, 0}, {2.2f, 1.0f, 2.2f});
    // Four sides and an upper radius of 0 turn the cylinder into a pyramid.
    mesh.Paint(Action).Cylinder({0, 3.4f, 0}, {0, 4.3f, 0}, 2.3f, 0, 4);
    return mesh.Build();
}

MeshPtr TyreStack(Color paint) {
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0x23262C)).Cylinder({0, -0.5f, 0}, {0, 1.0f, 0}, 0.55f, 0.55f, 6, false);
    mesh.Paint(paint).Cylinder({0, 1.0f, 0}, {0, 1.45f, 0}, 0.55f, 0.5f, 6);
    return mesh.Build();
}

/// A driving school's marker, on its square foot; its band catches the headlamps.
MeshPtr TrafficCone() {
    MeshBuilder mesh;
    mesh.Paint(Ink).Box({0, 0.0f, 0}, {0.62f, 0.1f, 0.62f});
    // Each section starts with the height and radius at which the one below ends, so the cone has
    // no step at its band.
    mesh.Paint(Action).Cylinder({0, 0.05f, 0}, {0, 0.34f, 0}, 0.27f, 0.17f, 8, false);
    mesh.Paint(Paper, 0.4f).Cylinder({0, 0.34f, 0}, {0, 0.5f, 0}, 0.17f, 0.11f, 8, false);
    mesh.Paint(Action).Cylinder({0, 0.5f, 0}, {0, 0.78f, 0}, 0.11f, 0.03f, 8);
    return mesh.Build();
}

MeshPtr Flag(Color cloth) {
    MeshBuilder mesh;
    mesh.Paint(Paper).Beam({0, -1, 0}, {0, 6.4f, 0}, 0.1f);
    const std::array<Vector3, 5> sail{
        {{0, 6.5f, 0}, {0.75f, 6.2f, 0}, {1.1f, 5.2f, 0}, {0.95f, 2.5f, 0}, {0, 2.1f, 0}}};
    // Every point of the sail has z = 0, so the mirror moves none of them; the second pass is for
    // the other side of the cloth.
    for (const float mirror : {1.0f, -1.0f})
        mesh.Place({}, {}, {1, 1, mirror}).Paint(cloth, 0.45f).Polygon(sail);
    return mesh.Build();
}

}  // namespace

void RegisterTrackside(Resources& resources) {
    resources.Register<Mesh>("props/lamp", [] { return Lamp(false); });
    resources.Register<Mesh>("props/lit_lamp", [] { return Lamp(true); });
    resources.Register<Mesh>("props/chevron",
                             [] { return Board(signs::Chevron, 1.9f, 2.4f, BoardBack::Mirrored); });
    resources.Register<Mesh>("props/board_100", [] { return Board(signs::Hundred, 1.8f, 3.2f); });
    resources.Register<Mesh>("props/board_50", [] { return Board(signs::Fifty, 1.8f, 3.2f); });
    // The argument is the index of the sponsor in the table of PaintSponsors, so the names here
    // must follow its order.
    resources.Register<Mesh>("props/billboard_velkor", [] { return Billboard(0); });
    resources.Register<Mesh>("props/billboard_nitro", [] { return Billboard(1); });
    resources.Register<Mesh>("props/billboard_turbo", [] { return Billboard(3); });
    resources.Register<Mesh>("props/banners", Banners);
    resources.Register<Mesh>("props/blue_stand", [] { return Stand(Accent); });
    resources.Register<Mesh>("props/red_stand", [] { return Stand(Signal); });
    resources.Register<Mesh>("props/violet_stand", [] { return Stand(Color::Hex(0x9B5CFF)); });
    resources.Register<Mesh>("props/pits", Pits);
    resources.Register<Mesh>("props/marshal_post", MarshalPost);
    resources.Register<Mesh>("props/tyre_stack", [] { return TyreStack(Signal); });
    resources.Register<Mesh>("props/traffic_cone", TrafficCone);
    resources.Register<Mesh>("props/orange_flag", [] { return Flag(Action); });
    resources.Register<Mesh>("props/blue_flag", [] { return Flag(Accent); });
}

}  // namespace velkor::props
