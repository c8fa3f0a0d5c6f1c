#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/cars/car_part_item.h"
#include "data/cars/customization_data.h"
#include "data/game_data.h"
#include "engine/core/date_time.h"

namespace velkor {

/// A customization that a car accepts, and whether it was bought for that car.
struct CarCustomization {
    std::shared_ptr<const CustomizationData> data;
    bool owned = false;
};

/// A car that the player owns, or another racer's car in a match: its parts, its fuel and its looks.
class CarItem final : public CarPartBaseData::Item {
public:
    CarItem(std::shared_ptr<const CarData> data, std::shared_ptr<const PatternData> pattern,
            std::shared_ptr<const DecalData> decal, std::shared_ptr<const PaintData> paint,
            const PartLevels& parts, const GameData::GameConfig& gameConfig,
            std::vector<CarCustomization> accepted = {});

    const std::shared_ptr<const CarData>& Data() const { return _data; }

    std::vector<CarCustomization> customizations;
    std::shared_ptr<const PatternData> activePattern;
    std::shared_ptr<const DecalData> activeDecal;
    std::shared_ptr<const PaintData> activePaint;

    /// When the tank is full again; none means that it is. This is all the fuel state there is.
    std::optional<DateTime> maxServiceTime;

    /// The empty id for an empty slot.
    UniqueId GetActiveCustomizationIdForType(CustomizationType type) const;

    /// Null, or a customization of another kind, empties the slot.
    void UpdateActiveCustomization(const std::shared_ptr<const CustomizationData>& customization,
                                   CustomizationType type);

    /// The empty id, which stands for "none", is always owned; an id that the car does not accept never is.
    bool IsCustomizationOwned(UniqueId id) const;

    float MaxService() const { return _serviceConfig.range.max; }
    float MinService() const { return _serviceConfig.range.min; }
    float ServiceRecoveryRatePerMinute() const;
    const GameData::ServiceInfo::ServiceCost& ServiceRecoveryCostPerMinute() const;

    float CurrentService() const;
    int CurrentServiceRounded() const { return static_cast<int>(CurrentService()); }
    bool NeedsRefuelling() const { return CurrentServiceRounded() < 1; }

    /// A full tank keeps no time of its own: two copies of a car that filled at different moments agree.
    void FulfillService();
    /// Takes fuel as of `moment`: a tank that is full then starts to refill from then, and one that these
    /// leave full at that moment keeps no time, as a filled one.
    void DecrementService(float amount, DateTime moment);
    void IncrementService(float amount, DateTime moment) { DecrementService(-amount, moment); }
    /// As of now.
    void DecrementService(float amount);
    /// Gives fuel by no clock, as a reward gives it: the tank is full that much sooner, so that the game and
    /// the backend, which give it at different moments, agree. A tank that it fills keeps the moment that it
    /// filled, already past, and reads full as one that keeps none; a full tank takes nothing.
    void IncrementService(float amount);

    TimeSpan RemainingTimeToMaxService() const;
    TimeSpan RemainingTimeToPositiveService() const;
    int CostToFulfillService() const;
    /// What a full tank cost at `moment`, by the same rounding.
    int CostToFulfillServiceAt(DateTime moment) const;

private:
    TimeSpan RecoveryTime(float amount) const;
    TimeSpan TimeToFull(DateTime now) const;

    std::shared_ptr<const CarData> _data;
    GameData::ServiceInfo _serviceConfig;
};

}  // namespace velkor
