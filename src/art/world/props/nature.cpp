/*
 * Grows the plants and rocks of the scenery from a few tapered shapes and registers them by name.
 * Crowns, bushes and rocks share AddLump, which roughens an outline with seeded noise, so a given
 * seed yields the same shape on each build. Where a mesh is darkened towards its foot, that is the
 * last step before Build, because it recolours vertices that already exist. The trees and the
 * cactus take a flag for a coarser version, registered beside the fine one.
 */
#include "art/kit/mesh_builder.h"
#include "art/kit/noise.h"
#include "art/world/props/props.h"
#include "engine/scene/resources.h"

namespace velkor::props {
namespace {

constexpr Color Bark = Color::Hex(0x7A5236);

/// Darkens towards the foot, as the light does inside a crown or near the ground.
void ShadeUpwards(MeshBuilder& mesh, float from, float to, float darkest) {
    // Multiplies the colour already painted, so tints between parts survive. For the pine, with
    // 0.72 at a height of 1 and 1.08 at 9, a vertex at 5 gets 0.9.
    mesh.Retouch([=](Vertex& vertex) {
        vertex.color = vertex.color.Shaded(Lerp(darkest, 1.08f, InverseLerp(from, to, vertex.position.y)));
    });
}

/// A lumpy solid of revolution, from (radius, height) points.
void AddLump(MeshBuilder& mesh, Vector3 center, std::initializer_list<Vector2> outline, int sides,
             float roughness, std::uint32_t seed, const LoftOptions& options = {}) {
    std::vector<Ring> rings;
    for (const auto [radius, height] : outline) {
        // Read before the new ring is added, so the first level is 0. The noise keys -1 and -2
        // below can therefore never coincide with a level.
        const int level = static_cast<int>(rings.size());
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            // The shift depends on the side and not on the level, so the points of one side stay
            // in line from foot to top and the lump does not twist.
            const float angle = 2.0f * Pi * (side + 0.6f * noise::Cell(side, -1, seed)) / sides;
            // The larger share is common to all levels and makes bulges that run the whole height;
            // the rest varies from level to level.
            const float lump = noise::Cell(side, -2, seed) * 0.6f + noise::Cell(side, level, seed) * 0.4f;
            // A lump of 0.5 leaves the radius as it is; with a roughness of 0.3, a lump of 1 makes
            // it 1.3 times as large. A radius of 0 stays 0, which is how outlines close to a
            // point.
            const float reach = radius * (1.0f + roughness * (2.0f * lump - 1.0f));
            ring.push_back(center + Vector3{reach * std::sin(angle), height, -reach * std::cos(angle)});
        }
    }
    mesh.Loft(rings, options);
}

MeshPtr Pine(bool isCoarse) {
    MeshBuilder mesh;
    mesh.Paint(Bark).Cylinder({0, -1, 0}, {0, 2.6f, 0}, 0.34f, 0.24f, isCoarse ? 3 : 5, false);
    mesh.Paint(Color::Hex(0x349C55));
    const int tiers = isCoarse ? 3 : 4;
    for (int tier = 0; tier < tiers; ++tier) {
        // Without the cast the integer division would give 0 for every tier and stack them all at
        // the foot.
        const float level = static_cast<float>(tier) / tiers;
        const float foot = 1.9f + 6.6f * level;
        const float radius = 2.7f - 1.9f * level;
        // Each cone starts below the tip of the one before: the fine tree's first ends at 6.5 and
        // its second starts at 3.55. The turn of 33 degrees keeps their edges from lining up.
        mesh.Place({}, {0, 33.0f * tier, 0})
            .Cylinder({0, foot, 0}, {0, foot + 4.6f - 1.2f * level, 0}, radius, 0, isCoarse ? 5 : 7);
    }
    ShadeUpwards(mesh, 1.0f, 9.0f, 0.72f);
    return mesh.Build();
}

void AddCrown(MeshBuilder& mesh, Vector3 center, float radius, int sides, std::uint32_t seed) {
    AddLump(
        mesh, center,
        {{0, -0.75f * radius}, {radius, -0.3f * radius}, {0.82f * radius, 0.5f * radius}, {0, 0.9f * radius}},
        sides, 0.18f, seed);
}

MeshPtr Broadleaf(Color leaves, bool isCoarse) {
    MeshBuilder mesh;
    mesh.Paint(Bark).Cylinder({0, -1, 0}, {0.2f, 3.8f, 0}, 0.42f, 0.24f, isCoarse ? 3 : 5, false);
    AddCrown(mesh.Paint(leaves), {0.3f, 5.4f, 0}, 2.7f, isCoarse ? 6 : 8, 1);
    AddCrown(mesh.Paint(leaves.Shaded(0.93f)), {-1.6f, 4.0f, 0.7f}, 1.8f, isCoarse ? 5 : 6, 2);
    // The smallest crown is dropped from the coarse tree. Each crown has its own seed and tint, so
    // they do not look like copies.
    if (!isCoarse) AddCrown(mesh.Paint(leaves.Shaded(1.05f)), {1.3f, 3.9f, -1.4f}, 1.6f, 6, 3);
    ShadeUpwards(mesh, 2.0f, 7.5f, 0.76f);
    return mesh.Build();
}

MeshPtr Palm() {
    constexpr Vector3 Top{1.1f, 8.6f, 0};
    constexpr int Fronds = 7;
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0xA88457)).Cylinder({0, -1, 0}, {0.25f, 4.2f, 0}, 0.34f, 0.24f, 4, false);
    // Starts a little below the end of the lower piece, so the bend in the trunk shows no gap.
    mesh.Cylinder({0.23f, 4.1f, 0}, Top, 0.24f, 0.17f, 4, false);
    for (int frond = 0; frond < Fronds; ++frond) {
        // Alternate fronds are pitched by -12 and 10 degrees, which makes two layers.
        mesh.Place(Top, {frond % 2 * 22.0f - 12.0f, 360.0f * frond / Fronds, 0})
            .Paint(Color::Hex(frond % 2 ? 0x3C9C46 : 0x55B54E));
        constexpr Vector3 Left{-0.75f, 0.55f, 1.9f}, Right{0.75f, 0.55f, 1.9f}, Tip{0, -0.9f, 4.1f};
        // The same two triangles follow again in reverse order, so the frond has a face on either
        // side.
        mesh.Triangle({}, Left, Right)
            .Triangle(Left, Tip, Right)
            .Triangle({}, Right, Left)
            .Triangle(Right, Tip, Left);
    }
    return mesh.Build();
}

MeshPtr Bush(Color leaves) {
    MeshBuilder mesh;
    AddLump(mesh.Paint(leaves), {}, {{1.0f, -0.4f}, {1.35f, 0.9f}, {0.75f, 1.75f}, {0, 1.95f}}, 5, 0.3f, 4);
    ShadeUpwards(mesh, 0.0f, 1.9f, 0.7f);
    return mesh.Build();
}

MeshPtr Boulder(Color stone) {
    MeshBuilder mesh;
    // The outline ends at a radius of 0.8 and not at a point, so the top needs a cap.
    AddLump(mesh.Paint(stone), {}, {{1.3f, -0.6f}, {1.5f, 0.7f}, {0.8f, 1.7f}}, 5, 0.45f, 5,
            {.capEnd = true});
    ShadeUpwards(mesh, 0.0f, 1.7f, 0.8f);
    return mesh.Build();
}

MeshPtr Cactus(bool isCoarse) {
    const int sides = isCoarse ? 4 : 6;
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0x58A05A));
    const auto limb = [&](Vector3 foot, float height, float radius) {
        // Moves to the foot for the lathe and back afterwards, because the arms' cylinders are
        // given in the mesh's own axes.
        mesh.Place(foot)
            .Lathe(std::array<Vector2, 3>{{{radius, 0}, {radius, height}, {0, height + radius * 0.8f}}},
                   sides)
            .Place();
    };
    limb({0, -0.8f, 0}, 6.0f, 0.48f);
    for (const Vector3 elbow : {Vector3{1.2f, 2.0f, 0}, Vector3{-1.1f, 2.8f, 0.1f}}) {
        // Runs from the trunk's axis to 0.15 m past the upright part's axis. That is within its
        // radius of 0.33, so both ends are buried.
        mesh.Cylinder({0, elbow.y - 0.3f, 0}, elbow + Vector3{Sign(elbow.x) * 0.15f, 0.2f, 0}, 0.3f, 0.3f,
                      sides, false);
        limb(elbow, 1.75f, 0.33f);
    }
    ShadeUpwards(mesh, 0.0f, 5.0f, 0.8f);
    return mesh.Build();
}

Color Stratum(int ring, int) {
    constexpr std::uint32_t Strata[] = {0xC9784E, 0xB55E42, 0xD38E62, 0xAC553E, 0xC26C48, 0xDA9E72};
    return Color::Hex(Strata[ring % std::size(Strata)]);
}

MeshPtr Butte() {
    MeshBuilder mesh;
    // Seven points make six bands, and Stratum(5, 0) is the colour of the last.
    AddLump(mesh.Paint(Stratum(5, 0)), {},
            {{30, -8}, {17, 9}, {15.5f, 17}, {15.2f, 20}, {14, 29}, {14.2f, 32}, {12, 34}}, 9, 0.38f, 6,
            {.capEnd = true, .faceColor = Stratum});
    // Its lower levels, 9, 17 and 20, match those of the main rock, so the strata run on from one
    // to the other. Change them together.
    AddLump(mesh, {17, 0, 9}, {{11, -8}, {5, 9}, {4, 17}, {3.6f, 20}, {2.6f, 26}}, 5, 0.3f, 7,
            {.capEnd = true, .faceColor = Stratum});
    return mesh.Build();
}

MeshPtr Hoodoo() {
    MeshBuilder mesh;
    AddLump(mesh.Paint(Stratum(5, 0)), {},
            {{5.2f, -2}, {3.1f, 3}, {2.6f, 6.5f}, {2.7f, 8}, {1.5f, 11.5f}, {2.7f, 12.6f}, {2.0f, 14.4f}}, 6,
            0.3f, 8, {.capEnd = true, .faceColor = Stratum});
    return mesh.Build();
}

}  // namespace

void RegisterNature(Resources& resources) {
    const auto withLod = [&](const std::string& name, std::function<MeshPtr(bool)> make) {
        // Copies make, since the parameter is gone once withLod returns.
        resources.Register<Mesh>(name, [make] { return make(false); });
        resources.Register<Mesh>(name + "__lod1", [make] { return make(true); });
    };
    withLod("props/pine", Pine);
    withLod("props/oak", [](bool isCoarse) { return Broadleaf(Color::Hex(0x6DB93F), isCoarse); });
    withLod("props/blossom", [](bool isCoarse) { return Broadleaf(Color::Hex(0xF29AC8), isCoarse); });
    withLod("props/cactus", Cactus);
    resources.Register<Mesh>("props/palm", Palm);
    resources.Register<Mesh>("props/bush", [] { return Bush(Color::Hex(0x4FA844)); });
    resources.Register<Mesh>("props/scrub", [] { return Bush(Color::Hex(0x9C9A4C)); });
    resources.Register<Mesh>("props/grey_rock", [] { return Boulder(Color::Hex(0xA9ACA8)); });
    resources.Register<Mesh>("props/red_rock", [] { return Boulder(Color::Hex(0xC4643C)); });
    resources.Register<Mesh>("props/butte", Butte);
    resources.Register<Mesh>("props/hoodoo", Hoodoo);
}

}  // namespace velkor::props
