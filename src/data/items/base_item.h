/*
 * Holds what one player has of a catalogue item: a count, some flags and the events that report
 * their changes. The setters go through Change, which stores the value before it calls the
 * matching Raise method, so a listener that reads the item finds the new state. Only the catalogue
 * entry's id is kept here, not the entry.
 */
#pragma once

#include <utility>

#include "data/items/item_data.h"
#include "engine/core/event.h"

namespace velkor {

/// The player's own instance of a catalogue item. Each setter raises its event when the value changes.
class BaseItem {
public:
    explicit BaseItem(const ItemData& data) : _id(data.id) {}
    virtual ~BaseItem() = default;

    Event<BaseItem&> AmountChanged;
    Event<BaseItem&> EquippedChanged;
    Event<BaseItem&> OwnedChanged;
    Event<BaseItem&> IsNewChanged;
    Event<BaseItem&> ItemSkinChanged;

    // A plain field without an event, so writing it notifies nobody.
    bool isNewAndFirstTime = false;

    UniqueId GetUniqueId() const { return _id; }

    int Amount() const { return _amount; }
    bool Equipped() const { return _equipped; }
    bool Owned() const { return _owned; }
    bool IsNew() const { return _isNew; }

    void SetAmount(int amount) { Change(_amount, amount, &BaseItem::RaiseAmountChanged); }
    void SetEquipped(bool equipped) { Change(_equipped, equipped, &BaseItem::RaiseEquippedChanged); }
    void SetOwned(bool owned) { Change(_owned, owned, &BaseItem::RaiseOwnedChanged); }
    void SetIsNew(bool isNew) { Change(_isNew, isNew, &BaseItem::RaiseIsNewChanged); }

    void RaiseAmountChanged() { AmountChanged.Raise(*this); }
    void RaiseEquippedChanged() { EquippedChanged.Raise(*this); }
    void RaiseOwnedChanged() { OwnedChanged.Raise(*this); }
    void RaiseIsNewChanged() { IsNewChanged.Raise(*this); }
    // No setter in this class raises this event; code that changes the skin has to call it.
    void RaiseSkinChanged() { ItemSkinChanged.Raise(*this); }

private:
    template <typename T>
    void Change(T& stored, T value, void (BaseItem::*raise)()) {
        // std::exchange hands back the old value: going from 3 to 5 compares 3 with 5 and raises,
        // while setting 5 again raises nothing.
        if (std::exchange(stored, value) != value) (this->*raise)();
    }

    UniqueId _id;
    int _amount = 0;
    bool _equipped = false;
    bool _owned = false;
    bool _isNew = false;
};

}  // namespace velkor
