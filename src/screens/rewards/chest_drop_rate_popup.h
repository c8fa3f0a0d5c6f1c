#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/economy/gacha_data.h"
#include "engine/canvas/text/label.h"
#include "screens/game/view_controller.h"
#include "ui/framework/view.h"
#include "ui/templates/view_template.h"

namespace velkor {

struct DropRateCellModel {
    std::string cellName;
    std::string dropRate;  ///< "5", or "x3 - 5" for a range
    std::string chance;    ///< "12%"
    Color colorTier = Color::Black;
};

struct ChestDropRateListModel {
    std::string textRoll;
    std::vector<DropRateCellModel> cells;
};

struct ChestDropRatePopupViewModel {
    std::string textHeader;
    std::vector<ChestDropRateListModel> lists;
};

/// One tier of a roll: its name, amounts and chance, beside a bar of the tier's colour.
class DropRateCell final : public UIComponent {
public:
    void Setup(const DropRateCellModel& model);

    Ref<Label> labelCellName, labelDropRate, labelChance;
    Ref<Graphic> tierBar;
};

/// The tiers of one roll.
class DropRateList final : public UIComponent {
public:
    void Setup(const ChestDropRateListModel& model);

    Ref<Label> labelRoll;
    Ref<UIRect> containerDropRates;
};

class ChestDropRatePopupView final : public AView<ChestDropRatePopupViewModel> {
public:
    /// Adds to what is shown; the lists are not cleared first.
    void Setup(const ChestDropRatePopupViewModel& model) override;
    void CloseButtonPress() { OnClose(); }

    Ref<Label> labelHeader;
    /// Fits its rolls up to a height beyond which they scroll.
    Ref<UIRect> scrollDropRates;
    Ref<UIRect> containerDropRates;
    Event<> OnClose;
};

void BuildChestDropRatePopupView(ChestDropRatePopupView& view);
ViewTemplate ChestDropRateTemplate();

/// What each roll of a chest may give, by tier, with the chances in percent. All of it comes from the
/// chest's configuration.
class ChestDropRatePopupController final : public ViewController<ChestDropRatePopupView> {
public:
    ChestDropRatePopupController(GameContext& gameContext, UIContext& uiContext, UniqueId gachaId,
                                 std::string gachaName)
        : ViewController(gameContext, uiContext), _gachaId(gachaId), _gachaName(std::move(gachaName)) {}

    UniqueId GachaId() const { return _gachaId; }
    const std::string& GachaName() const { return _gachaName; }

    /// The rarity of an upgrade kit, or the tier of the car that a blueprint unlocks; 0 for other kinds.
    /// None for a blueprint of no car.
    static std::optional<int> GetRewardTier(const ConfigDatabase& database,
                                            const GachaRewards::RewardSeed& seed);
    static int GetUpgradeKitRarity(const ConfigDatabase& database, UniqueId currencyId);
    /// The tier of the car whose unlock the blueprint pays; none for a blueprint of no car.
    static std::optional<int> GetBlueprintCarTier(const ConfigDatabase& database, UniqueId blueprintId);
    static ChestDropRatePopupViewModel BuildViewModel(const ConfigDatabase& database,
                                                      const GachaRewards::GachaConfig& config,
                                                      const std::string& gachaName);

private:
    ChestDropRatePopupViewModel GetViewModel() override;
    void RegisterViewEvents() override;
    void OnClose();

    UniqueId _gachaId;
    std::string _gachaName;
};

}  // namespace velkor
