#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "data/items/base_item.h"
#include "engine/core/ordered_map.h"

namespace velkor {

class CarItem;

/// The player's items by catalogue id. It passes their changes on, so a screen need listen only here. A
/// reader of the inventory gets its items to read; only its owner changes them.
class PlayerInventory {
public:
    using ItemChanged = std::function<void(const BaseItem&)>;

    PlayerInventory() = default;
    PlayerInventory(const PlayerInventory&) = delete;
    PlayerInventory& operator=(const PlayerInventory&) = delete;

    /// Listening changes nothing, so a reader of the inventory may.
    [[nodiscard]] Subscription OnItemAmountChanged(ItemChanged changed) const {
        return _itemAmountChanged.Subscribe(std::move(changed));
    }
    [[nodiscard]] Subscription OnItemOwnedChanged(ItemChanged changed) const {
        return _itemOwnedChanged.Subscribe(std::move(changed));
    }
    [[nodiscard]] Subscription OnItemIsNewChanged(ItemChanged changed) const {
        return _itemIsNewChanged.Subscribe(std::move(changed));
    }

    /// The first item of an id stays; a second is ignored.
    void Register(std::shared_ptr<BaseItem> item);
    void Unregister(const BaseItem& item);

    /// False, and no change, for an amount below 1 or an unknown id, or when there is too little to remove.
    bool Add(UniqueId itemId, int amount);
    bool Remove(UniqueId itemId, int amount);

    /// Null when there is none.
    std::shared_ptr<const BaseItem> GetItem(UniqueId itemId) const;
    std::shared_ptr<BaseItem> GetItem(UniqueId itemId);

    /// Null when there is none; throws std::bad_cast for an item of another kind. Who reads the inventory
    /// gets the item to read, and who may change it the item to change.
    template <typename T>
    std::shared_ptr<const T> GetItem(UniqueId itemId) const {
        return Typed<const T>(Find(itemId));
    }
    template <typename T>
    std::shared_ptr<T> GetItem(UniqueId itemId) {
        return Typed<T>(Find(itemId));
    }

    template <typename T>
    std::vector<std::shared_ptr<const T>> GetItems() const {
        const auto found = Collect<T>();
        return {found.begin(), found.end()};
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> GetItems() {
        return Collect<T>();
    }

    /// By the tour that unlocks them, then by rarity.
    std::vector<std::shared_ptr<const CarItem>> GetAllCars() const;
    std::vector<std::shared_ptr<CarItem>> GetAllCars();

private:
    template <typename T>
    static std::shared_ptr<T> Typed(const std::shared_ptr<BaseItem>& item) {
        auto typed = std::dynamic_pointer_cast<T>(item);
        if (item && !typed) throw std::bad_cast();
        return typed;
    }
    /// The items as they are held, for the readers above to hand out as the inventory's constness allows.
    std::shared_ptr<BaseItem> Find(UniqueId itemId) const;
    template <typename T>
    std::vector<std::shared_ptr<T>> Collect() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& [id, item] : _items) {
            if (auto typed = std::dynamic_pointer_cast<T>(item)) found.push_back(std::move(typed));
        }
        return found;
    }
    std::vector<std::shared_ptr<CarItem>> SortedCars() const;

    std::shared_ptr<BaseItem> ItemToChange(UniqueId itemId, int amount) const;

    OrderedMap<UniqueId, std::shared_ptr<BaseItem>> _items;
    std::unordered_map<UniqueId, Subscriptions> _relays;
    Event<const BaseItem&> _itemAmountChanged;
    Event<const BaseItem&> _itemOwnedChanged;
    Event<const BaseItem&> _itemIsNewChanged;
};

}  // namespace velkor
