#pragma once

#include <limits>
#include <string>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "foundation/text/localizer.h"
#include "foundation/unique_id.h"

namespace velkor {

/// The catalogue's half of something that a player can own; the player's half is a `BaseItem`.
class ItemData {
public:
    static constexpr int MaxQuantity = std::numeric_limits<int>::max();

    virtual ~ItemData() = default;

    UniqueId id;
    std::string titleKey;
    std::string icon;        ///< sprite name, for menus
    std::string inGameIcon;  ///< sprite name, for race screens

    /// The new amount, then the old.
    Event<int, int> AmountChanged;

    UniqueId GetUniqueId() const { return id; }
    std::string Title() const { return LocalizedText(titleKey); }

    /// A tally on the asset itself, for rewards that are granted by asset. Inventories count in their items.
    int Amount() const { return _amount; }
    void SetAmount(int amount);
    bool Owned() const { return _owned; }

    /// By how much adding `amount` would pass the maximum.
    int Excess(int amount) const;
    bool CanAdd(int amount) const { return Excess(amount) == 0; }

    void Fields(auto& field) {
        field("id", id);
        field("titleKey", titleKey);
        field("icon", icon);
        field("inGameIcon", inGameIcon);
    }

protected:
    /// Runs after the asset's amount has changed; it raises `AmountChanged`.
    virtual void OnAmountChanged(int amount, int previous) { AmountChanged.Raise(amount, previous); }

private:
    int _amount = 0;
    bool _owned = false;
};

/// An item that the store presents.
class CollectibleItemData : public ItemData {
public:
    std::string descriptionKey;
    std::string storePreviewTemplateName;

    std::string Description() const { return LocalizedText(descriptionKey); }

    void Fields(auto& field) {
        ItemData::Fields(field);
        field("descriptionKey", descriptionKey);
        field("storePreviewTemplateName", storePreviewTemplateName);
    }
};

/// An item that is drawn in a currency's colour.
class CurrencyItemData final : public ItemData {
public:
    Color uiColor;

    void Fields(auto& field) {
        ItemData::Fields(field);
        field("uiColor", uiColor);
    }
};

}  // namespace velkor
