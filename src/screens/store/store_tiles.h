#pragma once

#include <functional>
#include <vector>

#include "engine/animation/tween.h"
#include "screens/store/store_model.h"
#include "ui/theme/theme.h"

namespace velkor {

class CarUpgradeKitView;
class PiggyBankBarView;
class PiggyBankLevelView;

/// Anything in the store that can be bought by a tap.
class IStoreItem {
public:
    virtual ~IStoreItem() = default;

    virtual UniqueId PackId() const = 0;
    /// What to run once the item has been bought; it does nothing once the item is gone.
    virtual std::function<void()> OnBuy() = 0;
};

/// A daily deal's tile, which can be marked sold out in place.
class IDailyDealPackItem {
public:
    virtual ~IDailyDealPackItem() = default;

    virtual UniqueId Id() const = 0;
    virtual SceneObject& Object() = 0;
    virtual void SetSoldOut(bool soldOut) = 0;
};

using StoreItemClick = std::function<void(IStoreItem&)>;

/// The tile of a store pack: picture, title, amount, badges, price, and a flash when it has been bought.
/// The parts that a template may leave out are skipped.
class PackItem : public UIComponent, public IStoreItem {
public:
    UniqueId PackId() const override { return _packId; }
    std::function<void()> OnBuy() override;
    virtual void Setup(const StoreModel::Pack& model, StoreItemClick onClick);
    void OnButtonClick();
    void Flash();

    Ref<Label> _title, _price, _rewardAmount;
    Ref<Picture> _picture;
    Ref<Graphic> _flashFeedback, _background;
    Ref<SceneObject> _carThumb;
    Ref<Picture> _imageCarThumb1, _imageCarThumb2;
    Ref<Graphic> _imageCarTier;
    Ref<SceneObject> _containerCarTier;
    Ref<Label> _textGuaranteed, _textSubtitle, _textGivesUpToNItems;
    Ref<SceneObject> _upgradeKitThumb;
    Ref<Picture> _imageUpgradeKitThumb1, _imageUpgradeKitBadge1, _imageUpgradeKitThumb2,
        _imageUpgradeKitBadge2, _imageUpgradeKitThumb3, _imageUpgradeKitBadge3, _imageUpgradeKitRarity;
    Ref<Label> _bestOfferLabel, _discountLabel, _mostPopularLabel;
    Ref<SceneObject> _bestOfferRoot, _discountRoot, _mostPopularRoot;
    Ref<Button> buyButton;
    Ref<Picture> _priceIcon;

protected:
    StoreItemClick _onClick;
    UniqueId _packId;
    Tween _flash;
};

/// The piggy bank's tile: its tier badge and fill over the price.
class PiggyBankPackItem final : public PackItem {
public:
    static constexpr std::string_view NotFullYetKey = "piggy_bank.not_full_yet";

    using PackItem::Setup;
    void Setup(const StoreModel::PiggyBank& model, StoreItemClick onClick,
               std::function<void()> onClickPiggyBankInfo);
    void OnInfoClick() {
        if (_onInfo) _onInfo();
    }

    Ref<PiggyBankBarView> piggyBankBarView;
    Ref<PiggyBankLevelView> piggyBankLevelView;

private:
    std::function<void()> _onInfo;
};

/// A daily deal of soft currency or of blueprints: sold out in place, free ones without a price.
class DailyDealPackItem : public PackItem, public IDailyDealPackItem {
public:
    void Setup(const StoreModel::Pack& model, StoreItemClick onClick) override;
    UniqueId Id() const override { return _packId; }
    SceneObject& Object() override { return Owner(); }
    void SetSoldOut(bool soldOut) override;

    Ref<SceneObject> _soldOut, _costGroup, _bottomBar, _notificationGroup;
    std::vector<Ref<SceneObject>> _freeGroup;

protected:
    void ShowGroups(const StoreModel::DailyDeal& deal);
};

class DailyDealBlueprintPackItem final : public DailyDealPackItem {
public:
    void Setup(const StoreModel::Pack& model, StoreItemClick onClick) override;

    Ref<Picture> _carCategory;
    Ref<Label> _carCategoryLbl;
};

/// A daily deal of an upgrade kit, pictured by the kit itself.
class DailyDealUpgradeKitSCPackItem final : public UIComponent, public IStoreItem, public IDailyDealPackItem {
public:
    UniqueId PackId() const override { return _packId; }
    std::function<void()> OnBuy() override;
    UniqueId Id() const override { return _packId; }
    SceneObject& Object() override { return Owner(); }
    void SetSoldOut(bool soldOut) override;
    void Setup(const StoreModel::DailyDealUpgradeKitSC& model, StoreItemClick onClick);
    void OnButtonClick() {
        if (_onClick) _onClick(*this);
    }
    void Flash();

    Ref<Label> _title, _price, _carCategoryLbl, _rewardAmount;
    Ref<Picture> _upgradeKitCategoryImg;
    Ref<CarUpgradeKitView> _upgradeKitView;
    Ref<Graphic> _flashFeedback;
    Ref<SceneObject> _soldOut, _costGroup, _bottomBar, _notificationGroup;
    std::vector<Ref<SceneObject>> _freeGroup;
    Ref<Button> buyButton;
    Ref<Picture> _priceIcon;

private:
    StoreItemClick _onClick;
    UniqueId _packId;
    Tween _flash;
};

void BuildPackItem(PackItem& tile);
void BuildChestPackItem(PackItem& tile);
void BuildPiggyBankPackItem(PiggyBankPackItem& tile);
void BuildDailyDealPackItem(DailyDealPackItem& tile);
void BuildDailyDealBlueprintPackItem(DailyDealBlueprintPackItem& tile);
void BuildDailyDealUpgradeKitSCPackItem(DailyDealUpgradeKitSCPackItem& tile);

}  // namespace velkor
