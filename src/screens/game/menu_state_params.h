#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "data/economy/rewards.h"
#include "engine/math/vector.h"
#include "foundation/unique_id.h"
#include "metagame/profile/player_offer.h"
#include "ui/framework/game_state.h"

/// What the menu's states are entered with. The race's are beside their states, in `screens/race/`.
namespace velkor {

class CarItem;

/// Called when a screen is done; it runs the continuation once whatever follows has been shown.
using ContinueCallback = std::function<void(std::function<void()> continuation)>;

struct StoreStateParams final : IGameStateParam {
    StoreStateParams(std::string comingFrom, std::optional<std::string> scrollToSection = std::nullopt,
                     std::optional<Vector2> currentScroll = std::nullopt)
        : scrollToSection(std::move(scrollToSection)),
          comingFrom(std::move(comingFrom)),
          currentScroll(currentScroll) {}

    std::optional<std::string> scrollToSection;  ///< a section's name
    std::string comingFrom;                      ///< for analytics: where the store was opened
    std::optional<Vector2> currentScroll;        ///< restored when the player comes back
};

struct DecksStateParam final : IGameStateParam {};

struct CardsStateParam final : IGameStateParam {
    UniqueId selectedCar;
};

struct CarPresentationStateParam final : IGameStateParam {
    std::shared_ptr<const CarItem> car;
};

/// Also what the module upgrade and the level-up celebration take; the celebration ignores `part`.
struct CarUpgradeStateParam final : IGameStateParam {
    std::shared_ptr<const CarItem> car;
    CarPartIdentifier part = CarPartIdentifier::master;
};

struct ModuleUpgradeStateParam final : IGameStateParam {
    std::shared_ptr<const CarItem> car;
    CarPartIdentifier part = CarPartIdentifier::master;
};

struct CarLevelUpCelebrationStateParam final : IGameStateParam {
    std::shared_ptr<const CarItem> car;
};

struct RewardsSummaryStateParam final : IGameStateParam {
    std::vector<Reward> rewards;
    ContinueCallback onContinue;  ///< may be empty
    bool applyRewards = true;
};

struct ChestStateParam final : IGameStateParam {
    ChestStateParam(std::vector<UniqueId> chests, ContinueCallback onContinue = nullptr)
        : chests(std::move(chests)), onContinue(std::move(onContinue)) {}
    ChestStateParam(UniqueId chest, ContinueCallback onContinue = nullptr)
        : ChestStateParam(std::vector{chest}, std::move(onContinue)) {}

    std::vector<UniqueId> chests;  ///< opened in this order
    ContinueCallback onContinue;   ///< may be empty
};

struct PackChestParam final : IGameStateParam {
    UniqueId packId;
};

struct OfferSummaryStateParam final : IGameStateParam {
    PlayerOffer offer;
};

struct CustomizationStateParam final : IGameStateParam {
    CustomizationType tabToOpen = CustomizationType::Paint;
    UniqueId selectedCarId;  ///< an owned car
};

}  // namespace velkor
