#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/economy/rewards.h"
#include "data/economy/store_pack_data.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller.h"
#include "screens/store/store_model.h"
#include "ui/framework/view.h"

namespace velkor {

class Graphic;
class Label;
class Picture;
class PackItem;

struct PackChestDetailsModel {
    StoreModel::Pack PackModel;
    std::string CostHC;  ///< the price as shown
    std::string GachaTitle, GachaDescription;
    std::vector<int> Tiers;  ///< group keys, ascending: car tiers or rarities
    std::map<int, Color> ColorsByTier;
    std::map<int, std::string> TiersNames;
    /// Kits come car category by car category, a module of each in turn: each category takes a column.
    bool RewardsInColumns = false;
};

/// One group of what a chest holds: its name over a bar of its colour, and the rewards below.
class ChestRewardsListView final : public UIComponent {
public:
    /// A group holds at most this many rewards in a line, side by side or one below another; more start the
    /// next line, so that a chest of many kits needs no scale at which they cannot be read.
    static constexpr size_t RewardsPerLine = 5;

    /// `inColumns`: the rewards go down each column before the next one, rather than across each row.
    void Setup(std::string_view name, Color colour, bool inColumns = false);
    /// Where the next reward of the group goes.
    UIRect& NextSlot();

    Ref<Label> labelTierName;
    Ref<Graphic> imageTier;
    Ref<UIRect> containerRewards;  ///< its rows, or the row of its columns

private:
    size_t _rewards = 0;
    bool _inColumns = false;
    Ref<UIRect> _line, _columns;
};

/// A chest pack: its tile, text and price, and everything its chest can give, group by group.
class PackChestDetailsView final : public AView<PackChestDetailsModel> {
public:
    void Setup(const PackChestDetailsModel& model) override;

    void Buy() { OnBuy(); }
    void ClickButtonInfo() { OnClickButtonInfo(); }
    /// Every group in view at once, the tiers' row shrunk to the room when it is wider, but never below
    /// `LeastScale`: past that the row scrolls.
    void FitRewards();

    /// Of the tiles, below which their smallest words would be smaller than a caption.
    static constexpr float LeastScale = 0.8f;

    Ref<Label> _gachaTitle, _gachaDescription, _gachaHCPrice;
    Ref<Picture> _gachaHCPriceIcon;  ///< the currency of an in-game price
    Ref<PackItem> _gachaCard;
    Ref<UIRect> _containerRewards;
    Ref<UIRect> _rewardsRoom;  ///< what the list scrolls: as wide as the tiers' row as it is shown
    void (*_tierGroupPrefab)(ChestRewardsListView&) = nullptr;
    std::map<int, Ref<ChestRewardsListView>> ContainersByTier;
    Event<> OnBuy, OnClickButtonInfo;

private:
    void OnLateUpdate() override;

    bool _fitRewards = false;
};

void BuildPackChestDetailsView(PackChestDetailsView& view);

class IPackChestDetailsController {
public:
    virtual ~IPackChestDetailsController() = default;
};

/// Sells a chest pack and opens its chest at once. A press on buy while a purchase of it runs is ignored.
class PackChestDetailsController final : public ViewController<PackChestDetailsView>,
                                         public IPackChestDetailsController {
public:
    static constexpr std::string_view TierKey = "general.tier";

    PackChestDetailsController(GameContext& gameContext, UIContext& uiContext, UniqueId packId,
                               UIRect* root = nullptr);

    const UniqueId PackId;

    /// By group, in the order first met: each reward with the most the chest can give of it.
    const OrderedMap<int, std::vector<Reward>>& RewardsByTier() const { return _rewardsByTier; }

private:
    PackChestDetailsModel GetViewModel() override;
    void Setup() override;
    void RegisterViewEvents() override;
    void OnClick();
    void OnClickButtonInfo();
    void ComputeRewardsByTier();
    StoreModel::Pack GetPackModel() const;
    Task<> Buy();
    void OpenChest(std::vector<UniqueId> chests);
    UniqueId FirstGacha() const;

    std::shared_ptr<const StorePackData> _packData;
    OrderedMap<int, std::vector<Reward>> _rewardsByTier;
    bool _buying = false;
};

/// A chest pack's details, over the store.
class PackChestDetailsState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
