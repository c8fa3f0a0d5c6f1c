/*
 * Chooses the places of stands, pits, signs, lamps, advertising and scattered pieces along a
 * track, and creates a socket for each. Beside turns a distance along the lap into a pose on the
 * land behind a wall, and the Place methods build on it. Occupied ground is a list of circles,
 * which most pieces check before they add their own, so the order of the public calls decides who
 * gives way. Lamps claim their ground without asking, and banners neither ask nor claim. Random
 * choices occur in Strew alone.
 */
#include "art/world/trackside.h"

#include <algorithm>

#include "art/kit/noise.h"
#include "art/world/props/props.h"
#include "art/world/roadway.h"
#include "engine/scene/scene_object.h"
#include "graphics/sockets/socket.h"

namespace velkor {
namespace {

constexpr float SignedCornerRadius = 95.0f;   // m: tighter corners get chevrons
constexpr float BrakingCornerRadius = 60.0f;  // m: and these distance boards
constexpr float ChevronSpacing = 8.0f;        // m
constexpr float BillboardSpacing = 85.0f;     // m
// PlaceStands compares the first two stands of a block, so this must not fall below two. With
// more, the other pairs would need the same check.
constexpr int StandsInBlock = 2;
constexpr int TriesForEachPiece = 12;

TrackSide Opposite(TrackSide side) {
    return side == TrackSide::Left ? TrackSide::Right : TrackSide::Left;
}

/// Circles that cover a building whose front is at the pose.
std::vector<Vector2> Footprint(const TrackPose& front, float length, float depth) {
    std::vector<Vector2> centers;
    // A building 30 m by 10 m gets count 3 and so four circles, centred at -10, -3.3, 3.3 and 10 m
    // along it. They lie half the depth behind the front, since +x faces the road.
    const int count = std::max(CeilToInt(length / depth), 2);
    for (int index = 0; index <= count; ++index) {
        const float along = (length - depth) * (static_cast<float>(index) / count - 0.5f);
        centers.push_back((front.position + front.rotation * Vector3{-depth / 2, 0.0f, along}).Xz());
    }
    return centers;
}

}  // namespace

Trackside::Trackside(SceneObject& sockets, const BuiltTrack& track, const Landscape& landscape)
    : _sockets(sockets), _track(track), _landscape(landscape), _random(track.samples.size()) {
    // Summed over a lap, bends one way outweigh those the other way, and the sign tells which side
    // is enclosed. Positive curvature turns right. The generator is seeded from the sample count,
    // so a track gets the same scatter each time.
    float turning = 0.0f;
    for (const TrackSample& sample : track.samples) turning += sample.curvature;
    _infield = turning > 0.0f ? TrackSide::Right : TrackSide::Left;
}

TrackPose Trackside::Beside(float distance, TrackSide side, float gap) const {
    // Takes the samples as evenly spaced. Callers pass distances below zero and beyond the lap, so
    // this relies on Sample accepting such indices.
    const TrackSample& sample = _track.Sample(RoundToInt(distance / _track.length * _track.samples.size()));
    const Vector3 out = sample.right.WithY(0.0f).Normalized() * SignOf(side);
    const Vector3 foot = sample.WallFoot(side);
    const Vector3 place = foot + out * gap;
    // Where the land drops away, the place sinks by at most 15 cm for each metre of gap: 1.2 m
    // below the foot of the wall at a gap of 8 m.
    const float height = std::max(_landscape.HeightAt(place.Xz()), foot.y - 0.15f * gap);
    return {place.WithY(height), Quaternion::LookRotation(Cross(-out, Vector3::Up))};
}

TrackPose Trackside::FacingTraffic(float distance, TrackSide side, float gap, float degreesInwards) const {
    TrackPose pose = Beside(distance, side, gap);
    // A quarter turn would swing +x from the road to the oncoming cars. The inward angle is taken
    // off that: 30 degrees leaves a turn of 60 on the left and -60 on the right.
    pose.rotation *= Quaternion::Euler(0.0f, SignOf(side) * (degreesInwards - 90.0f), 0.0f);
    return pose;
}

bool Trackside::IsFree(Vector2 center, float radius) const {
    return std::ranges::none_of(_claims, [&](const Claim& claim) {
        // Circles that just touch do not count as overlapping.
        return DistanceSquared(claim.center, center) < Square(claim.radius + radius);
    });
}

bool Trackside::HasRoomForBuilding(const TrackPose& front, float length, float depth) const {
    return std::ranges::all_of(Footprint(front, length, depth), [&](Vector2 center) {
        // The clearance is asked for at each circle, so a building is also turned down where
        // another stretch of track runs close behind it. For a depth of 10 m it must exceed 6.5 m.
        return IsFree(center, depth * 0.3f) && _landscape.ApproachFrom(center).clearance > depth / 2 + 1.5f;
    });
}

void Trackside::ClaimBuilding(const TrackPose& front, float length, float depth) {
    // The claimed circles, at 0.62 of the depth, are about twice as wide as the tested ones at
    // 0.3, which keeps small pieces off the walls yet lets buildings stand close.
    for (const Vector2 center : Footprint(front, length, depth)) _claims.push_back({center, depth * 0.62f});
}

bool Trackside::TryPlace(TracksideArt art, const TrackPose& pose, float radius) {
    const Vector2 center = pose.position.Xz();
    // A refused piece leaves neither claim nor socket.
    if (!IsFree(center, radius) || _landscape.ApproachFrom(center).clearance < 0.5f) return false;
    _claims.push_back({center, radius});
    Place(SceneryKit::Trackside, static_cast<int>(art), pose);
    return true;
}

// Checks and claims nothing; that is up to the caller.
SocketComponent& Trackside::Place(SceneryKit kit, int art, const TrackPose& pose, float scale) {
    auto& socket = _sockets.CreateChild("Socket").AddComponent<SocketComponent>();
    socket.kit = static_cast<int>(kit);
    socket.art = art;
    socket.GetTransform().SetPose(pose.position, pose.rotation);
    socket.GetTransform().SetLocalScale(Vector3::One * scale);
    return socket;
}

std::vector<std::vector<TrackPose>> Trackside::PlaceStands(int blocks) {
    constexpr float Gap = 3.5f, Pitch = props::StandLength + 2.0f, SearchStep = 10.0f;  // m
    std::vector<std::vector<TrackPose>> placed;
    for (int block = 0; block < blocks; ++block) {
        // With 3000 m and three blocks the searches start at 4, 1004 and 2004 m. Each moves on in
        // steps of 10 m for less than 1000 m, so it stops short of where the next one starts.
        const float ideal = _track.length * block / blocks + 4.0f;
        const TrackSide side = block % 3 == 2 ? _infield : Opposite(_infield);
        std::vector<TrackPose> stands;
        for (float shift = 0.0f; shift < _track.length / blocks && stands.empty(); shift += SearchStep) {
            for (int index = 0; index < StandsInBlock; ++index)
                stands.push_back(Beside(ideal + shift + index * Pitch, side, Gap));
            const auto fits = [&](const TrackPose& pose) {
                return HasRoomForBuilding(pose, props::StandLength, props::StandDepth);
            };
            // On the inside of a bend, poses that are a pitch apart on the centre line crowd
            // together, so the real distance is measured too. Clearing the list makes the loop try
            // the next shift.
            if (!std::ranges::all_of(stands, fits) ||
                Distance(stands[0].position, stands[1].position) < props::StandLength)
                stands.clear();
        }
        for (const TrackPose& stand : stands) {
            ClaimBuilding(stand, props::StandLength, props::StandDepth);
            Place(SceneryKit::Trackside, static_cast<int>(TracksideArt::Stand), stand);
        }
        // A block that found no room is left out, so the result can be shorter than asked for.
        if (!stands.empty()) placed.push_back(std::move(stands));
    }
    return placed;
}

void Trackside::PlacePits() {
    const TrackPose front = Beside(20.0f, _infield, 7.0f);
    // There is a single try: without room here the track has no pits.
    if (!HasRoomForBuilding(front, props::PitsLength, props::PitsDepth)) return;
    ClaimBuilding(front, props::PitsLength, props::PitsDepth);
    Place(SceneryKit::Trackside, static_cast<int>(TracksideArt::Pits), front);
}

void Trackside::PlaceCornerSigns() {
    const auto distanceOf = [&](const TrackPoint* point) {
        return _track.Sample(point->originalIndex).distance;
    };
    const std::vector<TrackCurve> curves = _track.centerLine->Curves();
    for (std::size_t index = 0; index < curves.size(); ++index) {
        const auto [radius, angle] = GetGeometricValuesFromCurve(curves[index]);
        if (radius > SignedCornerRadius) continue;
        const TrackSide outside = angle > 0.0f ? TrackSide::Left : TrackSide::Right;
        const float entry = distanceOf(curves[index].init);
        // Wrapped for a corner across the start line: from 2980 m to 30 m on a 3000 m lap gives 50
        // m and not -2950. That corner gets six chevrons, from -8 to 32 m.
        const float length = Repeat(distanceOf(curves[index].last) - entry, _track.length);
        for (float along = -ChevronSpacing; along < length * 0.8f; along += ChevronSpacing) {
            // The board is painted on both faces, pointing to its own +z.
            TrackPose pose = FacingTraffic(entry + along, outside, 1.6f, 30.0f);
            // On the right, FacingTraffic leaves +z pointing away from the road; half a turn
            // points the arrow into the corner.
            if (outside == TrackSide::Right) pose.rotation *= Quaternion::Euler(0.0f, 180.0f, 0.0f);
            TryPlace(TracksideArt::Chevron, pose, 1.0f);
        }
        TryPlace(TracksideArt::MarshalPost, Beside(entry + length, outside, 4.0f), 2.5f);
        TryPlace(TracksideArt::TyreWall, Beside(entry + length / 2, Opposite(outside), 1.3f), 2.5f);

        const float lastExit = distanceOf(curves[(index + curves.size() - 1) % curves.size()].last);
        // The 100 m board needs a stretch of at least 110 m since the previous curve, whatever the
        // radius of that curve. For the first curve the previous one is the last of the lap.
        if (radius > BrakingCornerRadius || Repeat(entry - lastExit, _track.length) < 110.0f) continue;
        TryPlace(TracksideArt::Board100, FacingTraffic(entry - 100.0f, outside, 1.8f, 0.0f), 1.0f);
        TryPlace(TracksideArt::Board50, FacingTraffic(entry - 50.0f, outside, 1.8f, 0.0f), 1.0f);
    }
}

void Trackside::PlaceLamps() {
    const float spacing = roadway::LampSpacing(_track);
    // The gantry stands in for the first.
    for (int lamp = 1; lamp < RoundToInt(_track.length / spacing); ++lamp) {
        const TrackPose pose =
            Beside(lamp * spacing, lamp % 2 == 0 ? TrackSide::Left : TrackSide::Right, 0.7f);
        // Claimed without a check, so that no lamp drops out of the row. Signs and advertising,
        // placed later, give way to it.
        _claims.push_back({pose.position.Xz(), 0.5f});
        Place(SceneryKit::Trackside, static_cast<int>(TracksideArt::Lamp), pose);
    }
}

void Trackside::PlaceAdvertising() {
    for (int index = 0; index * BillboardSpacing < _track.length; ++index) {
        // The last board can lie past the end of the lap: on 3000 m, index 35 gives 3051.5 m,
        // which is 51.5 m into the next lap.
        const float distance = (index + 0.9f) * BillboardSpacing;
        const TrackSide side = index % 2 == 0 ? _infield : Opposite(_infield);
        if (index % 3 == 1) {
            TryPlace(TracksideArt::Flags, Beside(distance, side, 3.0f), 2.0f);
        } else if (const TrackPose pose = FacingTraffic(distance, side, 8.0f, 30.0f);
                   TryPlace(TracksideArt::Billboard, pose, 5.5f)) {
            _claims.push_back(
                {(pose.position + pose.rotation * Vector3{10.0f, 0.0f, 0.0f}).Xz(), 5.0f});  // its view
        }
    }
    for (int segment = 0; segment < std::ssize(_track.layout.segments); ++segment) {
        for (const TrackSide side : BothSides) {
            // Beyond the first segment, each side has banners on every third one.
            if (segment == 0 || (segment + static_cast<int>(side)) % 3 == 0) PlaceBanners(segment, side);
        }
    }
}

/// Bent art keeps its distance from the road's edge, so it suits only walls that do the same.
void Trackside::PlaceBanners(int segment, TrackSide side) {
    const float verge = _track.layout.verge.width;
    // One sample with a wider gap rules out the whole segment on this side.
    const bool isParallel = std::ranges::all_of(_track.samples, [&](const TrackSample& sample) {
        return sample.segment != segment || sample.Side(side).wallOffset - sample.halfWidth < verge + 0.3f;
    });
    if (!isParallel) return;
    // A pose in the segment's own frame, not in the world, as the flag below tells the socket. On
    // the right, half a turn brings +x round to the road.
    const TrackPose pose{{SignOf(side) * (1.0f + verge + 0.35f), 0.0f, 0.0f},
                         Quaternion::Euler(0.0f, side == TrackSide::Left ? 0.0f : 180.0f, 0.0f)};
    SocketComponent& socket = Place(SceneryKit::Trackside, static_cast<int>(TracksideArt::Banners), pose);
    socket.isInSegment = true;
    socket.segment = segment;
}

void Trackside::Strew(const Scatter& scatter) {
    std::vector<Vector2> placed;
    // The limit ends the search where little ground fits: a count of 10 allows 180 attempts. Fewer
    // pieces than asked for may result.
    for (int attempt = 0;
         attempt < (scatter.count + 5) * TriesForEachPiece && std::ssize(placed) < scatter.count; ++attempt) {
        // More near the walls, where passing things give the sense of speed.
        const float gap = Lerp(scatter.distance.x, scatter.distance.y, Square(_random.Value()));
        const TrackSide side = BothSides[_random.Range(0, 2)];
        const Vector2 place = Beside(_random.Range(0.0f, _track.length), side, gap).position.Xz();
        const float scale = _random.Range(scatter.scale.x, scatter.scale.y);
        // Drawn even for pieces that face the track. All five draws come before the first test, so
        // a rejected attempt uses up as many as a successful one.
        const float turn = _random.Range(0.0f, 360.0f);
        const float radius = scatter.radius * scale;
        // The noise forms patches on a scale of 45 m, with a pattern for each kind of art; a
        // higher threshold leaves smaller patches.
        if (noise::Smooth(place / 45.0f, scatter.art) < scatter.clumping) continue;

        const auto isTooNear = [&](Vector2 other) {
            return DistanceSquared(other, place) < Square(scatter.spacing);
        };
        if (std::ranges::any_of(placed, isTooNear) || !IsFree(place, radius)) continue;
        if (_landscape.HabitatAt(place) != scatter.habitat) continue;
        const Landscape::Approach approach = _landscape.ApproachFrom(place);
        // The gap was measured from one stretch of track, but the spot may lie close to another,
        // so the least distance is checked again from the nearest.
        if (approach.clearance < std::max(scatter.distance.x, radius + 0.8f)) continue;

        const Vector3 position{
            place.x, scatter.habitat == Habitat::Sea ? Landscape::SeaLevel : _landscape.HeightAt(place),
            place.y};
        const Quaternion rotation =
            scatter.facesTrack ? Quaternion::LookRotation(Cross(approach.nearest - position, Vector3::Up))
                               : Quaternion::Euler(0.0f, turn, 0.0f);
        _claims.push_back({place, radius});
        Place(SceneryKit::Landscape, scatter.art, {position, rotation}, scale);
        placed.push_back(place);
    }
}

}  // namespace velkor
