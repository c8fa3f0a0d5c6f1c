#pragma once

#include <string>

#include "car/race_car_state.h"
#include "engine/core/ordered_map.h"

namespace velkor {

/// What a race controller notes as the race runs, for the analytics events at its end. Times are in seconds.
struct RaceAnalytics {
    /// How one car drove.
    class CarAnalytics {
    public:
        struct LapAnalytics {
            int position = 0;
            float time = 0.0f;
        };

        CarAnalytics() = default;
        CarAnalytics(std::string name, UniqueId id, bool local)
            : publicId(id), playerName(std::move(name)), isLocalPlayer(local) {}

        /// A scrape touches for many steps, so at most one collision a second counts, of either kind.
        void AddStaticCollision() { CountCollision(totalStaticCollision); }
        void AddDynamicCollision() { CountCollision(totalDynamicCollision); }
        void AddDriftTime(float seconds) { driftTime += seconds; }
        void AddSurfaceTime(float seconds, int surface) { surfaceTimes[surface] += seconds; }

        UniqueId publicId;
        std::string playerName;
        bool isLocalPlayer = false;
        int totalStaticCollision = 0;
        int totalDynamicCollision = 0;
        int finalPlacement = 0;
        float driftTime = 0.0f;
        OrderedMap<int, float> surfaceTimes;
        OrderedMap<int, LapAnalytics> lapAnalytics;

    private:
        void CountCollision(int& total);

        double _lastCollisionTime = 0.0;
    };

    /// The connection, as the local player had it.
    class RaceQuality {
    public:
        void IncrementGhostMode() { ++remoteGhostCount; }
        /// Both add the current frame's time.
        void IncrementUnstableConnectionTimer();
        void IncrementIdleTime();
        void ResetIdleTime();

        int finalPlacementClient = 0;
        int finalPlacementServer = 0;
        int remoteGhostCount = 0;
        float unstableConnectionTime = 0.0f;
        int remotesBadConnectionCount = 0;
        bool reconnected = false;
        float averageLatency = 0.0f;
        bool carrierNetwork = false;  ///< a desktop does not tell how it reaches the internet
        bool finished = false;

    private:
        float _idleTimer = 0.0f;
        bool _disconnected = false;
    };

    OrderedMap<ClientId, CarAnalytics> cars;
    RaceQuality raceQualityData;
};

}  // namespace velkor
