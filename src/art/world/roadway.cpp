/*
 * Turns a built track into the meshes that run along it: the surface, the start markings, the
 * barriers and the banks behind them. Rows picks the samples worth a cross-section, and AddBand
 * joins a pair of vertices from each into a strip round the lap. Surface, barriers and banks use
 * the same rows, so that their edges meet along the whole lap. Patterns that repeat along the
 * track have their length fitted by FitToLap, so that they close at the start line.
 */
#include "art/world/roadway.h"

#include "art/kit/mesh_builder.h"
#include "art/world/landscape.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace velkor::roadway {
namespace {

constexpr float NominalLampSpacing = 36.0f;  // m
constexpr float NominalPanelPair = 9.0f;     // m of barrier for one panel of each colour
constexpr float NominalKerbPair = 4.0f;      // m
constexpr float BarrierHeight = 0.95f;       // m
constexpr float BarrierThickness = 0.4f;     // m
constexpr float BankWidth = 7.0f;            // m
// Raises paint off the asphalt, which would otherwise flicker through it at equal depth.
constexpr float PaintLift = 0.012f;          // m

/// The nearest length that goes into the lap a whole number of times.
float FitToLap(const BuiltTrack& track, float length) {
    // A lap of 1000 m and a length of 72 give 13.9, rounded to 14 repeats of 71.43 m. The lower
    // bound of 1 avoids a division by zero when the length is more than twice the lap.
    return track.length / std::max(Round(track.length / length), 1.0f);
}

/// The samples that a mesh needs: every one in a curve, and fewer where nothing changes.
std::vector<int> Rows(const BuiltTrack& track) {
    constexpr int MaxStride = 5;
    constexpr float Tolerance = 0.025f;  // m
    // Tells whether one straight piece may replace the samples between two rows. Kerb and surface
    // must agree at both ends, and the wall's foot at the middle sample must lie within the
    // tolerance of the chord, on both sides of the track.
    const auto canSkip = [&](int from, int to) {
        return std::ranges::all_of(BothSides, [&](TrackSide side) {
            const Roadside& first = track.Sample(from).Side(side);
            const Roadside& last = track.Sample(to).Side(side);
            // Integer division can miss the exact middle, hence the true fraction below: from 0 to
            // 5 it picks sample 2, at 0.4 of the chord.
            const int middle = (from + to) / 2;
            const Vector3 chord = Lerp(track.Sample(from).WallFoot(side), track.Sample(to).WallFoot(side),
                                       static_cast<float>(middle - from) / static_cast<float>(to - from));
            return first.hasKerb == last.hasKerb && first.surface == last.surface &&
                   Distance(chord, track.Sample(middle).WallFoot(side)) < Tolerance;
        });
    };
    const int count = static_cast<int>(track.samples.size());
    std::vector<int> rows{0};
    // Stretches each piece as far as canSkip allows, up to MaxStride. The last row is count
    // itself, which stands for sample 0 again and closes the lap: 12 samples on a plain straight
    // give 0, 5, 10, 12.
    while (rows.back() < count) {
        int next = rows.back() + 1;
        while (next < std::min(rows.back() + MaxStride, count) && canSkip(rows.back(), next + 1)) ++next;
        rows.push_back(next);
    }
    return rows;
}

// Row count yields the full length instead of 0, so that texture coordinates run on to the end of
// the lap and do not jump back in the last piece. This takes the samples to be evenly spaced.
float DistanceOf(const BuiltTrack& track, int row) {
    return track.length * static_cast<float>(row) / static_cast<float>(track.samples.size());
}

/// Adds a band round the lap. `edges` gives a row's two vertices, the right side's from left to right.
void AddBand(Geometry& geometry, std::span<const int> rows, TrackSide side, const auto& edges) {
    for (const int row : rows) {
        const auto [inner, outer] = edges(row);
        const auto next = static_cast<std::uint32_t>(geometry.vertices.size());
        // Storing the left vertex first on both sides gives their triangles the same winding.
        geometry.vertices.push_back(side == TrackSide::Right ? inner : outer);
        geometry.vertices.push_back(side == TrackSide::Right ? outer : inner);
        // The first row has nothing behind it to join. In an empty geometry the second row starts
        // at vertex 2 and adds the triangles 0, 2, 3 and 0, 3, 1. Counting from the current size
        // lets several bands share one geometry.
        if (row != rows.front())
            geometry.indices.insert(geometry.indices.end(),
                                    {next - 2, next, next + 1, next - 2, next + 1, next - 1});
    }
}

/// How far to the right of the middle the ideal line runs, at each sample.
std::vector<float> GrooveOffsets(const BuiltTrack& track) {
    const int count = static_cast<int>(track.samples.size());
    std::vector<float> offsets(count);
    const RaceLine& line = *track.idealLine;
    const auto offsetOf = [&](const TrackPoint& point) {
        const TrackSample& sample = track.Sample(point.originalIndex);
        return Dot(point.point - sample.position, sample.right);
    };
    for (int index = 0; index < line.Count(); ++index) {
        const TrackPoint& from = line[index];
        const TrackPoint& to = line[line.GetIndexAhead(index)];
        // Wrapping carries the last stretch over the start line: with 100 samples, from 98 to 3 is
        // 5 steps, which fill 98, 99, 0, 1 and 2. The end point is left to the next stretch, and
        // two points on one sample give no steps and no division by zero.
        const int steps = WrapIndex(to.originalIndex - from.originalIndex, count);
        for (int step = 0; step < steps; ++step) {
            offsets[WrapIndex(from.originalIndex + step, count)] =
                Lerp(offsetOf(from), offsetOf(to), static_cast<float>(step) / steps);
        }
    }
    return offsets;
}

/// Alpha tells the shader how much it is mown grass rather than loose ground.
Color RoadsideColor(const SceneryTheme& theme, TrackSurface surface) {
    if (surface == TrackSurface::Grass) return theme.grass.WithAlpha(1.0f);
    return (surface == TrackSurface::Gravel ? theme.gravel : theme.sand).WithAlpha(0.0f);
}

// Flattened before it is normalized, so that walls stand upright and widths are true horizontal
// metres even where the road is banked.
Vector3 Outwards(const TrackSample& sample, TrackSide side) {
    return sample.right.WithY(0.0f).Normalized() * SignOf(side);
}

void PaintPatch(MeshBuilder& paint, const BuiltTrack& track, float distance, float lateral, float length,
                float width) {
    // Each corner gets its own pose on the track, so a patch follows bends and slopes. The results
    // are world positions, so the builder must not have a placement set.
    const auto corner = [&](float along, float across) {
        return track.PoseAt(distance + along * length, lateral + across * width).position +
               Vector3::Up * PaintLift;
    };
    paint.Quad(corner(1, 0), corner(1, 1), corner(0, 1), corner(0, 0));
}

}  // namespace

float LampSpacing(const BuiltTrack& track) {
    // Fits a pair of lamps and halves it, which makes the number of lamps even. A pattern that
    // spans two lamps then closes too: a lap of 1000 m gets 28 lamps, 35.71 m apart.
    return FitToLap(track, 2.0f * NominalLampSpacing) / 2.0f;
}

MeshPtr BuildSurface(const BuiltTrack& track, const SceneryTheme& theme) {
    const std::vector<int> rows = Rows(track);
    const std::vector<float> groove = GrooveOffsets(track);
    Geometry geometry;
    // Each side has its own vertices along the middle, because surface, kerb and wall offset can
    // differ between left and right.
    for (const TrackSide side : BothSides) {
        AddBand(geometry, rows, side, [&](int row) {
            const TrackSample& sample = track.Sample(row);
            const Roadside& roadside = sample.Side(side);
            const auto at = [&](float lateral) {
                return Vertex{sample.PointAt(lateral),
                              sample.up,
                              {lateral, DistanceOf(track, row)},
                              RoadsideColor(theme, roadside.surface),
                              {sample.halfWidth, roadside.hasKerb ? BuiltTrack::KerbWidth : 0.0f,
                               groove[row % groove.size()], roadside.wallOffset}};
            };
            // The ground ends under the middle of the barrier, which hides its edge.
            return std::pair(at(0.0f), at(SignOf(side) * (roadside.wallOffset + BarrierThickness * 0.5f)));
        });
    }
    return std::make_shared<Mesh>(std::move(geometry));
}

MaterialPtr SurfaceMaterial(const BuiltTrack& track, const SceneryTheme& theme) {
    auto material =
        std::make_shared<Material>(Shader{.name = "road", .queue = queues::Ground, .castsShadows = false});
    material->Set("_Asphalt", theme.asphalt);
    material->Set("_LampLight", theme.lampLight);
    material->keywords.Set("_LAMPS", theme.lampLight != Color::Black);
    // These are repeats per metre, fitted to this track's lap, so the material does not suit a
    // track of another length. The second counts pairs of lamps, hence 0.5.
    material->Set("_Repeats", Vector3{1.0f / FitToLap(track, NominalKerbPair), 0.5f / LampSpacing(track),
                                      1.0f / FitToLap(track, 14.0f)});
    material->Set("_Grain", Service<Resources>().Load<Texture>("scenery/grain"));
    return material;
}

MeshPtr BuildStartMarkings(const BuiltTrack& track) {
    constexpr float Chequer = 0.8f, Stroke = 0.18f, BoxWidth = 3.0f, BoxFront = 2.6f, BoxSides = 1.8f;  // m
    constexpr Color White = Color::Hex(0xEEF0F2), Black = Color::Hex(0x1B1D22);
    constexpr float Glow = 0.3f;
    MeshBuilder paint;
    const float halfWidth = track.Sample(0).halfWidth;
    // The squares are resized to fill the road exactly: 11 m across gives 13.75, rounded to 14
    // columns of 0.786 m.
    const int columns = RoundToInt(2.0f * halfWidth / Chequer);
    const float square = 2.0f * halfWidth / static_cast<float>(columns);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < columns; ++column) {
            paint.Paint((row + column) % 2 == 0 ? White : Black, Glow);
            // The three rows lie centred on the start line, so the first begins at a negative
            // distance.
            PaintPatch(paint, track, (row - 1.5f) * square, column * square - halfWidth, square, square);
        }
    }
    paint.Paint(White, Glow);
    for (const TrackPose& slot : track.spawnSlots) {
        // From here on the builder works in the space of a slot, with z forwards, so the chequers
        // in world positions have to come first.
        paint.Place(Matrix4::Trs(slot.position + Vector3::Up * PaintLift, slot.rotation));
        const auto stroke = [&](float left, float right, float back) {
            paint.Quad({left, 0, BoxFront}, {right, 0, BoxFront}, {right, 0, back}, {left, 0, back});
        };
        stroke(-BoxWidth / 2, BoxWidth / 2, BoxFront - 1.5f * Stroke);
        // The side strokes lie just outside the width of the front one, so the strokes touch
        // without overlapping.
        stroke(-BoxWidth / 2 - Stroke, -BoxWidth / 2, BoxFront - BoxSides);
        stroke(BoxWidth / 2, BoxWidth / 2 + Stroke, BoxFront - BoxSides);
    }
    return paint.Build();
}

MeshPtr BuildBarriers(const BuiltTrack& track) {
    // (outwards, up, brightness) round the profile. The back runs on below the ground to meet the bank.
    constexpr Vector3 Profile[] = {{0.0f, -0.05f, 0.8f},
                                   {0.08f, BarrierHeight, 1.0f},
                                   {BarrierThickness, BarrierHeight, 1.0f},
                                   {BarrierThickness, -0.4f, 0.8f}};
    const std::vector<int> rows = Rows(track);
    const float panelPair = FitToLap(track, NominalPanelPair);
    Geometry geometry;
    for (const TrackSide side : BothSides) {
        // Each face gets a band with vertices of its own, which keeps the edges of the profile
        // sharp.
        for (std::size_t face = 0; face + 1 < std::size(Profile); ++face) {
            const Vector2 along = (Profile[face + 1] - Profile[face]).Xy().Normalized();
            AddBand(geometry, rows, side, [&](int row) {
                const Vector3 out = Outwards(track.Sample(row), side);
                const auto at = [&](Vector3 point) {
                    return Vertex{track.Sample(row).WallFoot(side) + out * point.x + Vector3::Up * point.y,
                                  Vector3::Up * along.x - out * along.y,
                                  {DistanceOf(track, row) / panelPair, point.y},
                                  Color::White.Shaded(point.z)};
                };
                return std::pair(at(Profile[face]), at(Profile[face + 1]));
            });
        }
    }
    return std::make_shared<Mesh>(std::move(geometry));
}

MeshPtr BuildBanks(const BuiltTrack& track, const Landscape& landscape) {
    const std::vector<int> rows = Rows(track);
    Geometry geometry;
    for (const TrackSide side : BothSides) {
        AddBand(geometry, rows, side, [&](int row) {
            const Vector3 out = Outwards(track.Sample(row), side);
            const Vector3 top = track.Sample(row).WallFoot(side) + out * (BarrierThickness * 0.5f);
            Vector3 foot = top + out * BankWidth;
            // The foot is sunk 0.1 m into the land, so that no gap shows where the two meet.
            foot.y = landscape.HeightAt(foot.Xz()) - 0.1f;
            // Tilts the normal by the slope: a drop of 3.5 m over the 7 m of width adds half of
            // the outward direction. Where the land is higher than the wall's foot, it leans
            // towards the track instead.
            const Vector3 normal = (Vector3::Up + out * ((top.y - foot.y) / BankWidth)).Normalized();
            const auto at = [&](Vector3 point) {
                return Vertex{point, normal, point.Xz(), landscape.ColorAt(point.Xz())};
            };
            return std::pair(at(top), at(foot));
        });
    }
    return std::make_shared<Mesh>(std::move(geometry));
}

}  // namespace velkor::roadway
