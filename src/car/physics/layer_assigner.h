#pragma once

#include <cstdint>

namespace velkor {

/// Names the collision layers of one race, so that races sharing a world never see each other's colliders.
class ILayerAssigner {
public:
    virtual ~ILayerAssigner() = default;

    virtual int GetTrackLayer() const = 0;
    virtual int GetCarColliderLayer() const = 0;

    std::uint32_t TrackMask() const { return 1u << (GetTrackLayer() & 31); }
    std::uint32_t CarMask() const { return 1u << (GetCarColliderLayer() & 31); }
};

/// The fixed layers of a client, which runs one race at a time.
class ClientLayerAssigner final : public ILayerAssigner {
public:
    int GetTrackLayer() const override { return 12; }
    int GetCarColliderLayer() const override { return 13; }
};

}  // namespace velkor
