#pragma once

#include <memory>

#include "foundation/unique_id.h"
#include "ui/theme/theme.h"

namespace velkor {

class CarItem;
struct TrackData;

/// A small picture of a car, in a strip to choose from.
class CarItemMiniatureView final : public UIComponent {
public:
    struct ViewInfo {
        std::shared_ptr<CarItem> carItem;
        int softCurrency = 0;
        bool isMaxLevel = false;
        bool isSelected = false;
        bool canUpgrade = false;
        bool isUnlocked = false;
        bool showButtons = false;
    };

    /// Marks a new car as seen.
    void Setup(ViewInfo viewInfo);
    void Click() { Clicked(ViewInfo(_viewInfo)); }

    Event<const ViewInfo&> Clicked;
    Ref<SceneObject> selectedFrame, labelSelected, upgradeAvailableIcon, lockedIcon, newGroup;
    Ref<Picture> carThumbnail;

private:
    ViewInfo _viewInfo;
};

/// A car in a plain list.
class SelectCarItem final : public UIComponent {
public:
    void Setup(const CarItem& carItem);
    void SetSelected(bool selected) { selectedFrame->SetActive(selected); }
    void Select() { EventSelected(_id); }
    UniqueId Id() const { return _id; }

    Event<UniqueId> EventSelected;
    Ref<SceneObject> selectedFrame;
    Ref<Picture> icon;
    Ref<Label> nameText;

private:
    UniqueId _id;
};

/// A track in a plain list, under the name of its scene.
class LevelItem final : public UIComponent {
public:
    void Setup(std::shared_ptr<const TrackData> trackData);
    void SetSelected(bool selected) { selectedFrame->SetActive(selected); }
    void SelectLevel() { EventSelected(_trackData); }
    const std::shared_ptr<const TrackData>& Data() const { return _trackData; }

    Event<std::shared_ptr<const TrackData>> EventSelected;
    Ref<SceneObject> selectedFrame;
    Ref<Label> name;

private:
    std::shared_ptr<const TrackData> _trackData;
};

void BuildCarItemMiniatureView(CarItemMiniatureView& view);
void BuildSelectCarItem(SelectCarItem& item);
void BuildLevelItem(LevelItem& item);

}  // namespace velkor
