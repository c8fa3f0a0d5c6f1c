#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "car/state/car_state.h"
#include "data/match/client_id.h"
#include "foundation/unique_id.h"

namespace velkor {

class INetworkReader;
class INetworkWriter;

/// One car's part of the race state: its standing, its abilities and its motion.
struct RaceCarState {
    int lap = -1;              ///< -1 until the car first crosses the line
    int rank = 0;              ///< 1 leads; 0 until the countdown
    float lapTime = 0.0f;      ///< s
    float lastLapTime = 0.0f;  ///< s
    ClientId clientId = 0;
    float raceProgress = 0.0f;  ///< laps
    bool finished = false;
    int checkpoint = 0;
    float energy = 0.0f;                   ///< fraction of the full bar
    std::vector<float> abilitiesCooldown;  ///< s, for each slot
    std::vector<UniqueId> affectingIds;    ///< the abilities that act on the car now

    /// In a running race this is the car's own state, so factors written here reach the car. Never null.
    std::shared_ptr<CarState> state = std::make_shared<CarState>();

    // The rest is not sent.
    std::string name;
    bool isBot = false;
    UniqueId flagId;
    UniqueId profileImageId;
    bool collided = false;  ///< hit a wall in this step
    float maxSpeed = 0.0f;  ///< m/s

    void Serialize(INetworkWriter& writer) const;
    void Deserialize(INetworkReader& reader);

    void Wire(auto& field) {
        field(lap);
        field(rank);
        field(lapTime);
        field(lastLapTime);
        field(clientId);
        field(raceProgress);
        field(state);
        field(finished);
        field(checkpoint);
        field(energy);
        field(abilitiesCooldown);
        field(affectingIds);
    }
};

}  // namespace velkor
