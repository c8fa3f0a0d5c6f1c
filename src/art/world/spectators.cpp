/*
 * Seats a crowd on stands that are already placed, making each seat either an animated person or
 * an empty chair. CrowdArt first bakes the clips into a texture of vertex positions by calling
 * Figure for each frame of each movement. AddSpectators then lays a grid of seats over each stand,
 * draws a random number for each seat and adds the outcome to one of the two instanced groups of
 * its block. The person mesh and the texture must come from the same Figure code, because the
 * texture is laid out in the order of its vertices.
 */
#include "art/world/spectators.h"

#include <algorithm>

#include "art/kit/mesh_builder.h"
#include "art/world/props/props.h"
#include "engine/core/random.h"
#include "engine/render/scene/instanced_group.h"
#include "engine/scene/world.h"
#include "graphics/crowd/audience_manager.h"
#include "graphics/crowd/audience_seating.h"
#include "track/built_track.h"

namespace velkor {
namespace {

constexpr int FramesInClip = 12;
constexpr int SeatsInRow = 22;
constexpr float CrowdCullDistance = 190.0f;  // m
constexpr float SeatCullDistance = 70.0f;    // m

// What crowd.glsl makes of a vertex's red channel.
constexpr Color Shirt{0.0f, 1.0f, 0.0f};
// Red alone tells skin from shirt in the finished figure, because Figure overwrites green with a
// shade.
constexpr Color Skin{1.0f, 1.0f, 0.0f};

/// How a spectator moves through one clip.
struct Movement {
    float seconds;
    float armRaise;  ///< degrees from hanging down
    float armSwing;  ///< degrees
    // Height at the crest of the wave; for the other half of the clip the figure stays down.
    float bounce;    ///< m
    float sway;      ///< m at the head
    float crouch;    ///< m
};

/// In the order of `AudienceAnimationType`.
constexpr Movement Movements[] = {{3.0f, 12, 3, 0.0f, 0.03f, 0.2f},   {2.4f, 20, 6, 0.02f, 0.06f, 0.2f},
                                  {0.5f, 125, 25, 0.04f, 0.0f, 0.2f}, {0.6f, 150, 22, 0.3f, 0.0f, 0.0f},
                                  {1.6f, 160, 10, 0.0f, 0.25f, 0.0f}, {2.2f, 16, 8, 0.05f, 0.1f, 0.1f},
                                  {0.9f, 15, 15, 0.06f, 0.04f, 0.0f}, {1.0f, 70, 5, 0.05f, 0.03f, 0.0f}};

/// A flat figure, larger than life so that it reads from the road. The shader turns it to the eye.
Geometry Figure(const Movement& movement, float phase) {
    const float wave = std::sin(2.0f * Pi * phase);
    MeshBuilder mesh;
    mesh.Paint(Shirt).Quad({-0.32f, 1.12f, 0}, {0.32f, 1.12f, 0}, {0.25f, -0.3f, 0}, {-0.25f, -0.3f, 0});
    mesh.Paint(Skin).Polygon(std::array<Vector3, 5>{
        {{-0.13f, 1.58f, 0}, {0.13f, 1.58f, 0}, {0.21f, 1.32f, 0}, {0, 1.08f, 0}, {-0.21f, 1.32f, 0}}});
    for (const float side : {-1.0f, 1.0f}) {
        const float angle = (movement.armRaise + movement.armSwing * wave) * DegToRad;
        const Vector3 shoulder{side * 0.27f, 1.02f, 0};
        // Zero degrees hangs straight down and 180 points straight up. At 150 the arm goes (0.5,
        // 0.87), outwards on its own side.
        const Vector3 along{side * std::sin(angle), -std::cos(angle), 0};
        const Vector3 across = Cross(along, Vector3::Forward) * 0.1f;
        const Vector3 hand = shoulder + along * 0.72f;
        mesh.Paint(Shirt).Quad(shoulder - across, hand - across * 0.7f, hand + across * 0.7f,
                               shoulder + across);
    }
    mesh.Retouch([&](Vertex& vertex) {
        // Hair is the skin above 1.5 m, the two top corners of the head. It has to be found before
        // the next two statements change colour and height. The colour test keeps out raised
        // sleeves, which reach higher still.
        const bool isHair = vertex.color == Skin && vertex.position.y > 1.5f;
        vertex.color.g = isHair ? 0.45f : Lerp(0.7f, 1.0f, vertex.position.y);
        vertex.position += {movement.sway * wave * vertex.position.y / 1.5f,
                            movement.bounce * std::max(wave, 0.0f) - movement.crouch, 0};
    });
    return mesh.GetGeometry();
}

struct CrowdArt {
    // The fourth movement at its crest: sin(90°) = 1, so the arms are at 150 + 22 = 172 degrees
    // and the figure is 0.3 m up. No other pose in the sheet reaches higher.
    MeshPtr person = std::make_shared<Mesh>(Figure(Movements[3], 0.25f));
    MaterialPtr material =
        std::make_shared<Material>(Shader{.name = "crowd", .twoSided = true, .castsShadows = false});
    std::shared_ptr<AnimationSheet> sheet = std::make_shared<AnimationSheet>();
    MeshPtr seat =
        MeshBuilder().Quad({-0.2f, 0.7f, -0.4f}, {-0.2f, 0.7f, 0.4f}, {0, 0, 0.4f}, {0, 0, -0.4f}).Build();
    MaterialPtr seatMaterial = materials::Lit();

    CrowdArt() {
        seatMaterial->keywords.Set("_INSTANCE_COLOR");
        sheet->vertexCount = static_cast<int>(person->GetGeometry().vertices.size());
        sheet->frameCount = std::size(Movements) * FramesInClip;
        std::vector<Vector4> positions;
        for (const Movement& movement : Movements) {
            // A clip's start is a share of the whole sheet. The size is read before the push, so
            // the fourth clip gets 3 * 12 / 96 = 0.375.
            sheet->animations.push_back({sheet->animations.size() * FramesInClip / sheet->frameCount,
                                         movement.seconds, FramesInClip});
            for (int frame = 0; frame < FramesInClip; ++frame) {
                // Frames stand at phases 0 to 11/12. Phase 1 would repeat phase 0 and hold the
                // loop still for a frame.
                for (const Vertex& vertex :
                     Figure(movement, static_cast<float>(frame) / FramesInClip).vertices) {
                    positions.push_back({vertex.position.x, vertex.position.y});
                }
            }
        }
        // One column for each vertex and one row for each pose. Nearest filtering keeps a lookup
        // from blending neighbouring vertices. The rows line up because Figure gives the same
        // number of vertices for any movement.
        auto texture = std::make_shared<Texture>(
            TextureShape{sheet->vertexCount, static_cast<int>(sheet->frameCount), TextureFormat::Floats},
            Sampling{Filter::Nearest});
        std::ranges::copy(std::as_bytes(std::span(positions)), texture->EditTexels().begin());
        material->Set("_AnimationSheet", texture);
        material->Set("_BaseColor", Color::White);
    }
};

AudienceGrid& AddSeats(SceneObject& block, const TrackPose& stand) {
    auto& grid = block.CreateChild("Seats").AddComponent<AudienceGrid>();
    grid.GetTransform().SetPose(
        stand.position + stand.rotation * (props::StandFirstRow + Vector3::Forward * 0.55f), stand.rotation);
    grid.rowCount = props::StandRows;
    grid.rowHeight = props::StandRowHeight;
    grid.rowDepth = props::StandRowDepth;
    grid.meshesPerRow = SeatsInRow;
    grid.meshWidth = (props::StandLength - 1.5f) / SeatsInRow;
    // Comes after the sizes above, which shape the grid that the caller walks through.
    grid.CreateGrid();
    return grid;
}

}  // namespace

AudienceManager& AddSpectators(SceneObject& parent, std::span<const std::vector<TrackPose>> blocks,
                               Color seatColor) {
    const CrowdArt art;
    auto& manager = parent.CreateChild("Spectators").AddComponent<AudienceManager>();
    for (const std::vector<TrackPose>& stands : blocks) {
        SceneObject& block = manager.Owner().CreateChild("Block");
        auto& sector = block.AddComponent<AudienceSector>();
        sector.seatColor = seatColor;
        auto& people = block.AddComponent<InstancedGroup>(std::vector{AudienceAnimator::IdleAnimParams,
                                                                      AudienceAnimator::CustomAnimParams,
                                                                      AudienceAnimator::TintColor});
        auto& emptySeats = block.AddComponent<InstancedGroup>(std::vector{AudienceSeat::ColorId});
        people.cullDistance = CrowdCullDistance;
        emptySeats.cullDistance = SeatCullDistance;

        for (const TrackPose& stand : stands) {
            for (const Ref<Transform>& seat : AddSeats(block, stand).Grid()) {
                // A draw above the occupancy leaves the seat empty, so an occupancy of 0.8 would
                // empty about one seat in five.
                if (Service<Random>().Value() > sector.occupancy) {
                    emptySeats.Add(seat->Owner().AddComponent<MeshDrawable>(art.seat, art.seatMaterial));
                    continue;
                }
                MeshDrawable& person = CreateMeshObject("Person", &seat->Owner(), art.person, art.material);
                people.Add(person);
                // The manager's list runs across all blocks, while sectors and instanced groups
                // belong to one block each.
                manager.peopleArray.emplace_back(
                    &person.Owner().AddComponent<AudiencePerson>(person, art.sheet));
            }
        }
    }
    return manager;
}

}  // namespace velkor
