/*
 * Keeps a player's items by id, relays their events through the inventory's own, and changes their
 * amounts on request. Add and Remove work through the item's setters, so the relays that Register
 * set up report those changes too. The lookups by id share Find, and both car lists share one
 * sort.
 */
#include "data/items/player_inventory.h"

#include <algorithm>

#include "data/cars/car_item.h"

namespace velkor {

void PlayerInventory::Register(std::shared_ptr<BaseItem> item) {
    const UniqueId id = item->GetUniqueId();
    if (_items.contains(id)) return;
    // Kept by id so that Unregister can drop an item's relays along with it. The lambdas capture
    // this, so the inventory has to stay at one address while they live.
    Subscriptions& relays = _relays[id];
    relays += item->AmountChanged.Subscribe([this](BaseItem& changed) { _itemAmountChanged.Raise(changed); });
    relays += item->OwnedChanged.Subscribe([this](BaseItem& changed) { _itemOwnedChanged.Raise(changed); });
    relays += item->IsNewChanged.Subscribe([this](BaseItem& changed) { _itemIsNewChanged.Raise(changed); });
    _items[id] = std::move(item);
}

void PlayerInventory::Unregister(const BaseItem& item) {
    // Copied first, because the erasures below may destroy the item that the reference names.
    const UniqueId id = item.GetUniqueId();
    _relays.erase(id);
    _items.erase(id);
}

bool PlayerInventory::Add(UniqueId itemId, int amount) {
    const auto item = ItemToChange(itemId, amount);
    if (!item) return false;
    item->SetAmount(item->Amount() + amount);
    // Remove leaves Owned set, so an item that fell to 0 and is added again does not count as new.
    const bool firstTime = !item->Owned();
    if (firstTime) {
        item->SetOwned(true);
        item->SetIsNew(true);
    }
    item->isNewAndFirstTime = firstTime;
    return true;
}

bool PlayerInventory::Remove(UniqueId itemId, int amount) {
    const auto item = ItemToChange(itemId, amount);
    // With 3 held, a request for 4 is refused whole, not cut to 3.
    if (!item || item->Amount() < amount) return false;
    item->SetAmount(item->Amount() - amount);
    return true;
}

std::shared_ptr<const BaseItem> PlayerInventory::GetItem(UniqueId itemId) const {
    return Find(itemId);
}

std::shared_ptr<BaseItem> PlayerInventory::GetItem(UniqueId itemId) {
    return Find(itemId);
}

std::shared_ptr<BaseItem> PlayerInventory::Find(UniqueId itemId) const {
    const auto found = _items.find(itemId);
    return found == _items.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const CarItem>> PlayerInventory::GetAllCars() const {
    const auto cars = SortedCars();
    return {cars.begin(), cars.end()};
}

std::vector<std::shared_ptr<CarItem>> PlayerInventory::GetAllCars() {
    return SortedCars();
}

std::vector<std::shared_ptr<CarItem>> PlayerInventory::SortedCars() const {
    auto cars = Collect<CarItem>();
    // The pair compares the tour first, so (1, 2) comes before (2, 0). Cars equal in both keep the
    // order in which Collect found them.
    std::ranges::stable_sort(cars, {}, [](const std::shared_ptr<CarItem>& car) {
        const CarConfig& config = *car->Data()->config;
        return std::pair(config.unlockedTour, config.rarity);
    });
    return cars;
}

std::shared_ptr<BaseItem> PlayerInventory::ItemToChange(UniqueId itemId, int amount) const {
    return amount > 0 && !itemId.IsEmpty() ? Find(itemId) : nullptr;
}

}  // namespace velkor
