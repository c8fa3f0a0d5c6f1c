#pragma once

#include <vector>

#include "art/world/landscape.h"
#include "engine/core/random.h"

namespace velkor {

class SceneObject;
class SocketComponent;

/// Decides what stands where beside a track, and leaves a socket there. What is placed first has first
/// claim to the ground.
class Trackside {
public:
    Trackside(SceneObject& sockets, const BuiltTrack& track, const Landscape& landscape);

    /// The stands of each block. A stand faces along its own +x.
    std::vector<std::vector<TrackPose>> PlaceStands(int blocks);
    void PlacePits();
    void PlaceCornerSigns();
    void PlaceLamps();
    void PlaceAdvertising();
    void Strew(const Scatter& scatter);

private:
    struct Claim {
        Vector2 center;
        float radius;
    };

    /// On the land, `gap` metres behind a wall, with +x towards the road.
    TrackPose Beside(float distance, TrackSide side, float gap) const;
    TrackPose FacingTraffic(float distance, TrackSide side, float gap, float degreesInwards) const;
    bool IsFree(Vector2 center, float radius) const;
    bool HasRoomForBuilding(const TrackPose& front, float length, float depth) const;
    void ClaimBuilding(const TrackPose& front, float length, float depth);
    bool TryPlace(TracksideArt art, const TrackPose& pose, float radius);
    SocketComponent& Place(SceneryKit kit, int art, const TrackPose& pose, float scale = 1.0f);
    void PlaceBanners(int segment, TrackSide side);

    SceneObject& _sockets;
    const BuiltTrack& _track;
    const Landscape& _landscape;
    TrackSide _infield;  ///< the side that the lap encloses
    std::vector<Claim> _claims;
    Random _random;
};

}  // namespace velkor
