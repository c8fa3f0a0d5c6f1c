/*
 * Lays a grid over the land around a track, works out one height per grid point, and answers
 * placement queries and builds the land and water meshes from it. The constructor does the
 * shaping: it sets the seaward direction first, because ShapeHeight reads it, and then fills the
 * heights. Nothing changes after that, and HeightAt reads the same corners that the meshes are
 * made from, so a prop placed by it rests on the drawn triangles. The track and the theme are held
 * by reference and must outlive the Landscape, and the track needs at least one sample.
 */
#include "art/world/landscape.h"

#include <algorithm>

#include "art/kit/noise.h"

namespace velkor {
namespace {

constexpr float CellSize = 15.0f;       // m, near the track
constexpr float CellGrowth = 1.12f;     // from one cell to the next, beyond that
constexpr float FineMargin = 45.0f;     // m
constexpr float Reach = 400.0f;         // m beyond the track's bounds
constexpr float SunkenBy = 0.2f;        // m below the track
constexpr float LevelWidth = 24.0f;     // m beyond the walls before the land starts to roll
constexpr float ShoreDistance = 30.0f;  // m beyond the walls
constexpr float ShoreWidth = 42.0f;     // m
constexpr float SeaDepth = 5.0f;        // m
constexpr int TilesAcross = 2;

constexpr Color Shallows = Color::Hex(0x4FE0D6);
constexpr Color Deeps = Color::Hex(0x0E7FD0);

// The even middle part is extended at both ends by the same steps, 15 m, then 16.8 m, then about
// 18.8 m, until the far end is Reach beyond the track. The lines must stay in ascending order for
// the binary search in CellOf.
std::vector<float> GridLines(float from, float to) {
    std::vector<float> lines;
    for (float line = from - FineMargin; line < to + FineMargin + CellSize; line += CellSize)
        lines.push_back(line);
    for (float step = CellSize; lines.back() < to + Reach; step *= CellGrowth) {
        lines.push_back(lines.back() + step);
        lines.insert(lines.begin(), lines.front() - step);
    }
    return lines;
}

// The first line beyond the value ends its cell, so the cell starts one line earlier: with lines
// at 0, 15 and 30, a value of 15 falls in cell 1. The clamp gives places off the grid the nearest
// edge cell and keeps the index of the following line valid.
int CellOf(const std::vector<float>& lines, float value) {
    const auto after = static_cast<int>(std::ranges::upper_bound(lines, value) - lines.begin());
    return Clamp(after - 1, 0, static_cast<int>(lines.size()) - 2);
}

// Giving the larger bound first makes a ramp that falls as the value grows: Ramp(0.94, 0.82, y) is
// 0 at 0.94, a half at 0.88 and 1 at 0.82.
float Ramp(float from, float to, float value) {
    return SmoothStep(0.0f, 1.0f, InverseLerp(from, to, value));
}

}  // namespace

Landscape::Landscape(const BuiltTrack& track, const SceneryTheme& theme)
    : _track(track),
      _theme(theme),
      _center(track.bounds.Center().Xz()),
      _columns(GridLines(track.bounds.min.x, track.bounds.max.x)),
      _rows(GridLines(track.bounds.min.z, track.bounds.max.z)) {
    if (theme.hasSea) {
        // Beside the main straight and ahead of it, where the grid has it in view.
        const TrackSample& start = track.Sample(0);
        // Picks whichever side of the start faces away from the middle of the track's bounds, so
        // that the sea does not lie across the infield.
        const float outwards = Sign(Dot(start.position.Xz() - _center, start.right.Xz()));
        _seaward = (start.right.Xz() * outwards + start.forward.Xz() * 0.7f).Normalized();
    }
    for (const float z : _rows) {
        // Row by row with x running fastest, the order that Corner indexes.
        for (const float x : _columns) _heights.push_back(ShapeHeight({x, z}));
    }
}

Landscape::Approach Landscape::ApproachFrom(Vector2 place) const {
    const TrackSample& nearest = *std::ranges::min_element(
        _track.samples, {},
        [&](const TrackSample& sample) { return DistanceSquared(sample.position.Xz(), place); });
    const Vector2 offset = place - nearest.position.Xz();
    // The two walls can stand at different distances from the centre line, so the side decides
    // which offset to subtract. A place exactly on the sample counts as right.
    const TrackSide side = Dot(offset, nearest.right.Xz()) < 0.0f ? TrackSide::Left : TrackSide::Right;
    return {offset.Length() - nearest.Side(side).wallOffset, nearest.position};
}

/// The height of the track hereabouts, but never above any of it that a cell with this corner could touch.
float Landscape::TrackLevel(Vector2 place) const {
    float sum = 0.0f, weights = 0.0f, lowest = Infinity;
    for (std::size_t index = 0; index < _track.samples.size(); index += 2) {
        for (const TrackSide side : BothSides) {
            const Vector3 foot = _track.samples[index].WallFoot(side);
            const float distanceSquared = DistanceSquared(foot.Xz(), place);
            // The 100 keeps the weight finite at the foot of a wall and evens out the influence of
            // feet within about 10 m.
            const float weight = 1.0f / Square(distanceSquared + 100.0f);
            sum += foot.y * weight;
            weights += weight;
            // The radius is 24 m, more than the 21.2 m diagonal of a fine cell. With an average of
            // 3 m and a foot at 2 m in range, the land is held to 1.8 m; with no foot in range,
            // lowest stays infinite and the average decides.
            if (distanceSquared < Square(1.6f * CellSize)) lowest = std::min(lowest, foot.y);
        }
    }
    return std::min(sum / weights, lowest) - SunkenBy;
}

float Landscape::ShapeHeight(Vector2 place) const {
    const float clearance = ApproachFrom(place).clearance;
    const float swells = Ramp(LevelWidth, 80.0f, clearance) * noise::Fractal(place / 70.0f, 2, 1) * 0.16f;
    const float hills = Ramp(70.0f, 330.0f, clearance) * Square(0.35f + noise::Fractal(place / 150.0f, 3, 2));
    const float land = TrackLevel(place) + (swells + hills) * _theme.hillHeight;
    if (!_theme.hasSea) return land;

    const float wobble = 24.0f * (noise::Smooth(place / 60.0f, 3) - 0.5f);
    const float seaSide = Dot(place - _center, _seaward) - 30.0f;
    // Taking the lesser ramp means that the sea needs both distance from the walls and the seaward
    // side. Without wobble the first ramp starts 20 m beyond the walls and is complete at 56 m,
    // where the bed may reach -7.2 m.
    const float offshore = std::min(Ramp(-10.0f, 26.0f, clearance - ShoreDistance + wobble * 0.5f),
                                    Ramp(-90.0f, 60.0f, seaSide + wobble));
    // Hills flatten to the track's level on the way to the coast, so the shore slopes down from
    // low ground and not from a hillside.
    const float lowland = Lerp(land, TrackLevel(place), Ramp(-160.0f, -20.0f, seaSide));
    return Lerp(lowland, SeaLevel - SeaDepth, offshore);
}

Vector3 Landscape::Corner(int column, int row) const {
    return {_columns[column], _heights[row * _columns.size() + column], _rows[row]};
}

// Interpolates over the same two triangles that BuildLand draws, so the diagonal here and there
// must stay the same. With heights of 0 at the first corner, 2 at the next column and 3 at the far
// corner, u = 0.75 and v = 0.25 give 0 + 2 * 0.75 + 1 * 0.25 = 1.75.
float Landscape::HeightAt(Vector2 place) const {
    const int column = CellOf(_columns, place.x);
    const int row = CellOf(_rows, place.y);
    const float u = InverseLerp(_columns[column], _columns[column + 1], place.x);
    const float v = InverseLerp(_rows[row], _rows[row + 1], place.y);
    const float first = Corner(column, row).y;
    const float middle = (u > v ? Corner(column + 1, row) : Corner(column, row + 1)).y;
    return first + (middle - first) * std::max(u, v) +
           (Corner(column + 1, row + 1).y - middle) * std::min(u, v);
}

Color Landscape::ColorAt(Vector2 place) const {
    const Color land =
        Lerp(_theme.land[0], _theme.land[1], Ramp(0.3f, 0.7f, noise::Fractal(place / 55.0f, 2, 4)));
    return _theme.hasSea ? Lerp(land, _theme.sand, Ramp(SeaLevel + 1.6f, SeaLevel + 0.8f, HeightAt(place)))
                         : land;
}

std::optional<Habitat> Landscape::HabitatAt(Vector2 place) const {
    if (!_theme.hasSea) return Habitat::Inland;
    const float height = HeightAt(place);
    if (height < SeaLevel - SeaDepth / 2) return Habitat::Sea;
    // Heights from -4.7 m up to -1.7 m belong to no habitat: too shallow for the sea's props and
    // too wet for the land's.
    if (height < SeaLevel + 0.5f) return std::nullopt;
    const Vector2 fromTrack = (place - ApproachFrom(place).nearest.Xz()).Normalized();
    // Looks ShoreWidth further from the track; dry land that has water there counts as shore.
    return HeightAt(place + fromTrack * ShoreWidth) < SeaLevel ? Habitat::Shore : Habitat::Inland;
}

void Landscape::AddFacet(Geometry& geometry, Vector3 a, Vector3 b, Vector3 c) const {
    // A facet wholly under water is left out. Its cell has a corner below SeaLevel, so BuildSea
    // covers the gap.
    if (_theme.hasSea && std::max({a.y, b.y, c.y}) < SeaLevel) return;
    const Vector3 normal = Cross(b - a, c - a).Normalized();
    const float rocky = Ramp(0.94f, 0.82f, normal.y);
    const float shade =
        0.975f + 0.05f * noise::Cell(RoundToInt(a.x + b.x + c.x), RoundToInt(a.z + b.z + c.z));
    // Corners are not shared between facets, since each facet has its own normal, rockiness and
    // shade.
    for (const Vector3 corner : {a, b, c}) {
        geometry.indices.push_back(static_cast<std::uint32_t>(geometry.vertices.size()));
        geometry.vertices.push_back(
            {corner, normal, corner.Xz(), Lerp(ColorAt(corner.Xz()), _theme.cliffs, rocky).Shaded(shade)});
    }
}

std::vector<MeshPtr> Landscape::BuildLand() const {
    std::vector<MeshPtr> tiles(TilesAcross * TilesAcross);
    for (MeshPtr& tile : tiles) tile = std::make_shared<Mesh>();
    const int columns = static_cast<int>(_columns.size()) - 1;
    const int rows = static_cast<int>(_rows.size()) - 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Multiplying before the integer division splits the grid into halves: of 21 rows, 0
            // to 10 go to the first half and 11 to 20 to the second.
            Geometry& tile =
                tiles[row * TilesAcross / rows * TilesAcross + column * TilesAcross / columns]->Edit();
            AddFacet(tile, Corner(column, row), Corner(column, row + 1), Corner(column + 1, row + 1));
            AddFacet(tile, Corner(column, row), Corner(column + 1, row + 1), Corner(column + 1, row));
        }
    }
    return tiles;
}

MeshPtr Landscape::BuildSea() const {
    Geometry sea;
    for (int row = 0; row + 1 < std::ssize(_rows); ++row) {
        for (int column = 0; column + 1 < std::ssize(_columns); ++column) {
            const std::array bed{Corner(column, row), Corner(column, row + 1), Corner(column + 1, row + 1),
                                 Corner(column + 1, row)};
            if (std::ranges::min(bed, {}, &Vector3::y).y >= SeaLevel) continue;
            const auto surface = [](Vector3 below) {
                // Colour follows the depth of the bed under each corner, reaching Deeps at
                // SeaDepth.
                const Color color = Lerp(Shallows, Deeps, (SeaLevel - below.y) / SeaDepth);
                return Vertex{below.WithY(SeaLevel), Vector3::Up, {}, color, {1.0f}};
            };
            sea.AddQuad(surface(bed[0]), surface(bed[1]), surface(bed[2]), surface(bed[3]));
        }
    }
    return std::make_shared<Mesh>(std::move(sea));
}

}  // namespace velkor
