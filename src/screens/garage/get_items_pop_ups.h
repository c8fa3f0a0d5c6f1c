#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/cars/car_upgrade_kit_config.h"
#include "screens/garage/car_thumbnail_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class CarUpgradeKitView;
class GameContext;

struct FindItemInfoViewModel {
    std::string icon;  ///< sprite name
    std::string title;
    std::string description;
};

struct FindItemsPopupViewModel {
    enum class Mode { Blueprint, UpgradeKit };

    Mode mode = Mode::Blueprint;
    std::string title;
    CarThumbnailView::ViewModel carThumb;  ///< of the blueprint mode
    CarUpgradeKitViewModel upgradeKit;     ///< of the upgrade-kit mode
    CarPartIdentifier part = CarPartIdentifier::engine;
    std::vector<FindItemInfoViewModel> items;
};

/// One place where the item is found, with a button that goes there.
class FindItemInfoView final : public UIComponent {
public:
    void Setup(const FindItemInfoViewModel& model);
    void GoPressed() {
        if (OnClickCallback) OnClickCallback();
    }

    std::function<void()> OnClickCallback;
    Ref<Picture> icon;
    Ref<Label> title, description;
};

/// Where to find blueprints for a car, or upgrade kits for one of its modules, and the way there.
class FindItemsPopupView final : public AView<FindItemsPopupViewModel> {
public:
    using Mode = FindItemsPopupViewModel::Mode;

    void Setup(const FindItemsPopupViewModel& model) override;
    void Back() { BackCallback(); }

    Event<int> GoCallback;  ///< with the row's index
    Event<> BackCallback;
    Ref<Label> title;
    Ref<UIRect> infoContent;
    Ref<CarThumbnailView> carThumbnailView;
    Ref<CarUpgradeKitView> upgradeKitView;
    Ref<SceneObject> carThumbnailParent, upgradeKitParent;
    std::string TrophyIcon = "icons/trophy";
    std::string StoreIcon = "icons/chest_gold";
};

void BuildFindItemsPopupView(FindItemsPopupView& view);

/// The rows go to the store's chests, the trophy road and the tour details, each from a fresh home.
class AFindItemsPopupController : public AViewController<FindItemsPopupView> {
public:
    static constexpr std::string_view ViewName = "FindItemsPopupView";

    explicit AFindItemsPopupController(UIContext& uiContext)
        : AViewController(uiContext, nullptr, ViewName) {}

protected:
    struct StoreEntry {
        std::string comingFrom;
        std::string section;
    };

    void RegisterViewEvents() override;
    void OnGoClicked(int row);
    void OnBackClicked();
    virtual StoreEntry StoreChests() const = 0;
    virtual void ShowTourDetails() = 0;
    std::vector<FindItemInfoViewModel> Rows(const std::string& kind) const;

    GameContext* _gameContext = nullptr;
};

class GetBlueprintPopupViewController final : public AFindItemsPopupController {
public:
    using AFindItemsPopupController::AFindItemsPopupController;

    void Setup(GameContext& gameContext, const CarItem& carItem);

private:
    StoreEntry StoreChests() const override { return {"GetBlueprintPopup", "ChestBlueprint"}; }
    void ShowTourDetails() override;

    UniqueId _carId;
};

class GetUpgradeKitPopupViewController final : public AFindItemsPopupController {
public:
    using AFindItemsPopupController::AFindItemsPopupController;

    /// The part is meant to be below its maximum, with upgrade kits in the price of its next step.
    void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> carItem, CarPartIdentifier part);

private:
    StoreEntry StoreChests() const override { return {"GetUpgradeKitPopup", "ChestUpgradeKit"}; }
    void ShowTourDetails() override;

    std::shared_ptr<const CarItem> _carItem;
};

}  // namespace velkor
