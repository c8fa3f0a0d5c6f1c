/*
 * Derives a car's fuel from one stored moment, the time when the tank will be full, and keeps the
 * car's three look slots. Reads turn the time left until that moment into fuel, waiting time or a
 * price, while spending and giving fuel turn an amount into time and move the moment. Nothing has
 * to tick: fuel grows because the clock advances.
 */
#include "data/cars/car_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"

namespace velkor {

namespace {

constexpr float SecondsPerMinute = 60.0f;

DateTime Now() {
    return Service<WallClock>().UtcNow();
}

// Cuts toward zero, so an amount and its negative give spans of equal length: 8.57 becomes 8 and
// -8.57 becomes -8.
TimeSpan WholeSeconds(double seconds) {
    return TimeSpan::FromSeconds(std::trunc(seconds));
}

UniqueId IdOrEmpty(const std::shared_ptr<const CustomizationData>& customization) {
    return customization ? customization->id : UniqueId::Empty;
}

}  // namespace

// The base class is built first, so it copies `data` before `_data` takes it by move. No moment is
// stored, so a new car starts with a full tank.
CarItem::CarItem(std::shared_ptr<const CarData> data, std::shared_ptr<const PatternData> pattern,
                 std::shared_ptr<const DecalData> decal, std::shared_ptr<const PaintData> paint,
                 const PartLevels& parts, const GameData::GameConfig& gameConfig,
                 std::vector<CarCustomization> accepted)
    : Item(data, parts),
      customizations(std::move(accepted)),
      activePattern(std::move(pattern)),
      activeDecal(std::move(decal)),
      activePaint(std::move(paint)),
      _data(std::move(data)),
      _serviceConfig(gameConfig.service) {}

UniqueId CarItem::GetActiveCustomizationIdForType(CustomizationType type) const {
    switch (type) {
        case CustomizationType::Pattern: return IdOrEmpty(activePattern);
        case CustomizationType::Decal: return IdOrEmpty(activeDecal);
        case CustomizationType::Paint: return IdOrEmpty(activePaint);
    }
    return UniqueId::Empty;
}

void CarItem::UpdateActiveCustomization(const std::shared_ptr<const CustomizationData>& customization,
                                        CustomizationType type) {
    switch (type) {
        case CustomizationType::Pattern:
            activePattern = std::dynamic_pointer_cast<const PatternData>(customization);
            break;
        case CustomizationType::Decal:
            activeDecal = std::dynamic_pointer_cast<const DecalData>(customization);
            break;
        case CustomizationType::Paint:
            activePaint = std::dynamic_pointer_cast<const PaintData>(customization);
            break;
    }
}

bool CarItem::IsCustomizationOwned(UniqueId id) const {
    return id.IsEmpty() || std::ranges::any_of(customizations, [id](const CarCustomization& customization) {
               return customization.owned && customization.data->id == id;
           });
}

// Read from the car's configuration at each call, whereas the range and the cost are copied at
// construction. RecoveryTime divides by it, so it must not be zero.
float CarItem::ServiceRecoveryRatePerMinute() const {
    return Data()->config->serviceRecoveryRatePerMinute;
}

const GameData::ServiceInfo::ServiceCost& CarItem::ServiceRecoveryCostPerMinute() const {
    return _serviceConfig.serviceRecoveryCostPerMinute.at(0);
}

float CarItem::CurrentService() const {
    // With a maximum of 10, a rate of 0.5 and 6 minutes left, 3 is missing and 7 remains.
    const double missing = ServiceRecoveryRatePerMinute() * TimeToFull(Now()).TotalMinutes();
    return std::max(static_cast<float>(MaxService() - missing), MinService());
}

void CarItem::FulfillService() {
    maxServiceTime.reset();
}

void CarItem::DecrementService(float amount) {
    DecrementService(amount, Now());
}

void CarItem::IncrementService(float amount) {
    if (maxServiceTime && amount > 0.0f) *maxServiceTime -= RecoveryTime(amount);
}

void CarItem::DecrementService(float amount, DateTime moment) {
    // At a rate of 0.5, taking 2 from a full tank at 12:00 stores 12:04. Taking 1 more at 12:01
    // adds 2 minutes to the 3 left and stores 12:06.
    const DateTime full = moment + TimeToFull(moment) + RecoveryTime(amount);
    maxServiceTime = full > moment ? std::optional(full) : std::nullopt;
}

TimeSpan CarItem::RemainingTimeToMaxService() const {
    return WholeSeconds(TimeToFull(Now()).TotalSeconds());
}

TimeSpan CarItem::RemainingTimeToPositiveService() const {
    // Counts up to one whole unit, where NeedsRefuelling turns false: at 0.25 with a rate of 1,
    // this is 45 seconds.
    return RecoveryTime(std::max(1.0f - CurrentService(), 0.0f));
}

int CarItem::CostToFulfillService() const {
    return CostToFulfillServiceAt(Now());
}

int CarItem::CostToFulfillServiceAt(DateTime moment) const {
    // Dropping the fraction of a second first keeps it from costing a whole minute: 60.4 seconds
    // left are charged as 1 minute, but 61 seconds as 2.
    const TimeSpan remaining = WholeSeconds(TimeToFull(moment).TotalSeconds());
    const auto minutes = static_cast<float>(std::ceil(remaining.TotalMinutes()));
    return static_cast<int>(std::ceil(ServiceRecoveryCostPerMinute().amount * minutes));
}

TimeSpan CarItem::RecoveryTime(float amount) const {
    return WholeSeconds(amount * SecondsPerMinute / ServiceRecoveryRatePerMinute());
}

TimeSpan CarItem::TimeToFull(DateTime now) const {
    // An empty or past moment counts as now, so the result is never negative.
    return std::max(maxServiceTime.value_or(now), now) - now;
}

}  // namespace velkor
