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

    bool isNewAndFirstTime = false;

    UniqueId GetUniqueId() const { return _id; }

    int Amount() const { return _amount; }
    bool Equipped() const { return _equipped; }
    bool Owned() const { return _owned; }
    bool IsNew() const { return _isNew; }

    void SetAmount(int amount) { Change(_amount, amount, AmountChanged); }
    void SetEquipped(bool equipped) { Change(_equipped, equipped, EquippedChanged); }
    void SetOwned(bool owned) { Change(_owned, owned, OwnedChanged); }
    void SetIsNew(bool isNew) { Change(_isNew, isNew, IsNewChanged); }
    void RaiseSkinChanged() { ItemSkinChanged.Raise(*this); }

private:
    template <typename T>
    void Change(T& stored, T value, Event<BaseItem&>& changed) {
        if (std::exchange(stored, value) != value) changed.Raise(*this);
    }

    UniqueId _id;
    int _amount = 0;
    bool _equipped = false;
    bool _owned = false;
    bool _isNew = false;
};

}  // namespace velkor
