#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/economy/currency_data.h"
#include "data/economy/rewards.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/math/color.h"
#include "screens/game/view_controller.h"
#include "ui/framework/view.h"
#include "ui/widgets/stateful_view.h"

namespace velkor {

// The three cards that a reward widget chooses from, each with the variants that some layouts fix.

struct CurrencyRewardViewModel {
    std::string currencyName;
    std::string amount;
    std::string currencySprite;
    CurrencyType currencyType = CurrencyType::Soft;
};

class CurrencyRewardView final : public AView<CurrencyRewardViewModel> {
public:
    /// For each currency, the objects that its card shows, such as a glow in its colour.
    using CurrencyRewardViewToggleableObjects = ToggleableObjects<CurrencyType>;

    void Setup(const CurrencyRewardViewModel& model) override;

    Ref<Label> labelCurrencyName, labelAmount;
    Ref<Picture> iconCurrency;
    CurrencyRewardViewToggleableObjects toggleableObjects;
};

/// A card that shows one reward. Each kind of card leaves the screen one choice, which its own class names;
/// a layout of its own (`ViewName`) is the same card with that choice fixed: see `RewardCardIn`.
template <class TView, class TReward>
class RewardCardController : public ViewController<TView> {
public:
    using RewardType = TReward;

    RewardCardController(GameContext& gameContext, UIContext& uiContext, UIRect& root, TReward reward,
                         bool choice, std::string_view viewName = ViewController<TView>::ViewName)
        : ViewController<TView>(gameContext, uiContext, &root, viewName),
          _reward(std::move(reward)),
          _choice(choice) {}

    const TReward& Reward() const { return _reward; }

protected:
    TReward _reward;
    bool _choice;
};

/// The card `TCard` in the layout `Layout`, which always makes the card's choice `Choice`.
template <class TCard, const std::string_view& Layout, bool Choice>
class RewardCardIn final : public TCard {
public:
    static constexpr std::string_view ViewName = Layout;

    RewardCardIn(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                 typename TCard::RewardType reward)
        : TCard(gameContext, uiContext, root, std::move(reward), Choice, ViewName) {}
};

/// Soft or hard currency, with its amount.
class CurrencyRewardController : public RewardCardController<CurrencyRewardView, CurrencyReward> {
public:
    using RewardCardController::RewardCardController;

    bool ShowFormattedAmount() const { return _choice; }
    /// Moves the card under another parent, where it stays in place on screen.
    void AttachViewTo(UIRect& parent);

private:
    CurrencyRewardViewModel GetViewModel() override;
};

inline constexpr std::string_view OfferCurrencyRewardView = "OfferCurrencyRewardView";
inline constexpr std::string_view GachaDetailsCurrencyRewardView = "GachaDetailsCurrencyRewardView";

using OfferCurrencyRewardController =
    RewardCardIn<CurrencyRewardController, OfferCurrencyRewardView, /*showFormattedAmount=*/true>;
/// Nothing makes one: the list of what a chest holds shows currencies on the plain card.
using GachaDetailsCurrencyRewardController =
    RewardCardIn<CurrencyRewardController, GachaDetailsCurrencyRewardView, /*showFormattedAmount=*/true>;

/// Blueprints held, and needed for the car's next step: its unlock or its next level.
struct BlueprintProgress {
    int currentAmount = 0;
    int totalAmount = 0;
};

struct BlueprintRewardViewModel {
    int amount = 0;
    std::string carName;
    std::optional<BlueprintProgress> blueprintProgress;
    Color colorRarity = Color::Black;
    std::string iconCar;
    std::string iconCategory;
};

/// "12/40" over a bar that fills to the share held.
class BlueprintProgressBar final : public UIComponent {
public:
    void Setup(int current, int total);

    Ref<Label> labelProgress;
    Ref<Slider> slider;
};

void BuildBlueprintProgressBar(BlueprintProgressBar& bar);

class BlueprintRewardView final : public AView<BlueprintRewardViewModel> {
public:
    void Setup(const BlueprintRewardViewModel& model) override;

    Ref<Label> labelAmount, labelCarName;
    Ref<Graphic> imageRarityBar;
    Ref<BlueprintProgressBar> progressBar;
    Ref<Picture> iconCar, iconCategory;
};

/// Blueprints of one car.
class BlueprintRewardController : public RewardCardController<BlueprintRewardView, BlueprintReward> {
public:
    using RewardCardController::RewardCardController;

    bool ShowProgressBar() const { return _choice; }

private:
    BlueprintRewardViewModel GetViewModel() override;
};

inline constexpr std::string_view OfferBlueprintRewardView = "OfferBlueprintRewardView";
inline constexpr std::string_view GachaDetailsBlueprintRewardView = "GachaDetailsBlueprintRewardView";

using OfferBlueprintRewardController =
    RewardCardIn<BlueprintRewardController, OfferBlueprintRewardView, /*showProgressBar=*/false>;
using GachaDetailsBlueprintRewardController =
    RewardCardIn<BlueprintRewardController, GachaDetailsBlueprintRewardView, /*showProgressBar=*/true>;

struct UpgradeKitRewardViewModel {
    int amountGained = 0;
    int totalAmount = 0;
    std::string carPartName;
    bool showTotalAmount = false;
    std::string iconUpgradeKit, iconCategory, spriteBadge, spriteGlowRarity;
    Color colorRarityBar = Color::Black;
};

class UpgradeKitRewardView final : public AView<UpgradeKitRewardViewModel> {
public:
    void Setup(const UpgradeKitRewardViewModel& model) override;

    Ref<Label> labelTotalAmount, labelAmountGained, labelCarPartName;
    Ref<Picture> iconUpgradeKit, iconCategory, imageBadge;
    Ref<Graphic> imageRarityBar;
    Ref<SceneObject> containerTotalAmount;
    Ref<Picture> glowRarity;  ///< may be absent
};

/// Upgrade kits of one module, with the total held after the gain.
class UpgradeKitRewardController : public RewardCardController<UpgradeKitRewardView, UpgradeKitReward> {
public:
    using RewardCardController::RewardCardController;

    bool ShowTotalAmount() const { return _choice; }

private:
    UpgradeKitRewardViewModel GetViewModel() override;
};

inline constexpr std::string_view GachaDetailsUpgradeKitRewardView = "GachaDetailsUpgradeKitRewardView";

using GachaDetailsUpgradeKitRewardController =
    RewardCardIn<UpgradeKitRewardController, GachaDetailsUpgradeKitRewardView, /*showTotalAmount=*/true>;

}  // namespace velkor
