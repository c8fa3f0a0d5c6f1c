#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/economy/rewards.h"
#include "race/match/driver_info.h"
#include "screens/game/game_state.h"

namespace velkor {

struct TourData;

/// How a race ended, and what the local player won by it.
struct PodiumStateParam final : IGameStateParam {
    std::vector<DriverInfo> drivers;
    int trophies = 0;  ///< won, or lost when negative
    /// The active car's trophies and tour as the race found them, which its settlement has changed since;
    /// none where no settlement ran, as after the tutorial's race, whose podium reads the car's own.
    std::optional<int> trophiesBefore;
    std::shared_ptr<const TourData> tourBefore;
    std::optional<Reward> prize;      ///< the position's currency reward, of whichever currency
    std::optional<UniqueId> gachaId;  ///< the chest won
    UniqueId trackId;
    int numberOfLaps = 0;
    bool isPromotion = false;
    bool isDemotion = false;
    bool isTutorial = false;
};

/// The podium, shown after every race that ends normally. It takes a `PodiumStateParam`.
class PodiumState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
