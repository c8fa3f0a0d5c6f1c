#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "car/race_role.h"
#include "data/race/rubber_band.h"
#include "race/match/match_config.h"

namespace velkor {

class ConfigDatabase;
class IHealthReporter;
class ILayerAssigner;
struct PhysicsModifierData;
struct TrackData;

/// What a race controller is set up with.
struct RaceSetup {
    std::shared_ptr<const TrackData> track;
    std::vector<std::shared_ptr<const PhysicsModifierData>> surfaces;  ///< by surface id
    MatchConfig matchConfig;
    RubberBand rubberBand;
    RaceRole role = RaceRole::Offline;
    std::shared_ptr<const ILayerAssigner> layerAssigner;
    GameData::SlipStreamingConfig slipStreamingConfig;
    std::function<void()> beforeLoading;  ///< both optional, and called on a client only
    std::function<void()> afterLoading;
    std::shared_ptr<IHealthReporter> healthReporter;  ///< replaces the role's usual one
    /// Seeds a stream of draws of the race's own, which its bots draw from, so that what other races draw
    /// changes nothing in it. Without one they draw from the world's.
    std::optional<std::uint64_t> drawsSeed;

    /// With the mode's slipstream, a client's layers, and the rubber band of the match's tour; offline, of
    /// the first tour.
    static RaceSetup For(const ConfigDatabase& database, std::shared_ptr<const TrackData> track,
                         const MatchConfig& matchConfig, RaceRole role);
};

}  // namespace velkor
