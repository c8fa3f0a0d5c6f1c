#pragma once

#include <vector>

namespace velkor {

/// Where the tips come up on the tutorial track, in metres from the start line.
struct TutorialGates {
    // The intro race.
    float speed = 0.0f;
    std::vector<float> curves;  ///< in the order of the lap
    float brakeAhead = 0.0f;
    float brake = 0.0f;
    float controlChoice = 0.0f;
    float raceCoach = 0.0f;

    // The first real race.
    float energy = 0.0f;
    float energyBuilding = 0.0f;
    float nitro = 0.0f;  ///< late enough for the energy to be there
    float finishFirstLap = 0.0f;

    static TutorialGates Load();

    void Fields(auto& field) {
        field("speed", speed);
        field("curves", curves);
        field("brakeAhead", brakeAhead);
        field("brake", brake);
        field("controlChoice", controlChoice);
        field("raceCoach", raceCoach);
        field("energy", energy);
        field("energyBuilding", energyBuilding);
        field("nitro", nitro);
        field("finishFirstLap", finishFirstLap);
    }
};

}  // namespace velkor
