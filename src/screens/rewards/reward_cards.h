#pragma once

#include <optional>
#include <string>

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

/// Soft or hard currency, with its amount.
class CurrencyRewardController : public ViewController<CurrencyRewardView> {
public:
    CurrencyRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                             CurrencyReward reward, bool showFormattedAmount,
                             std::string_view viewName = ViewName);

    const CurrencyReward& Reward() const { return _reward; }
    bool ShowFormattedAmount() const { return _showFormattedAmount; }
    /// Moves the card under another parent, where it stays in place on screen.
    void AttachViewTo(UIRect& parent);

private:
    CurrencyRewardViewModel GetViewModel() override;

    CurrencyReward _reward;
    bool _showFormattedAmount;
};

class OfferCurrencyRewardController final : public CurrencyRewardController {
public:
    static constexpr std::string_view ViewName = "OfferCurrencyRewardView";

    OfferCurrencyRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                                  CurrencyReward reward)
        : CurrencyRewardController(gameContext, uiContext, root, reward, true, ViewName) {}
};

/// Nothing makes one: the list of what a chest holds shows currencies on the plain card.
class GachaDetailsCurrencyRewardController final : public CurrencyRewardController {
public:
    static constexpr std::string_view ViewName = "GachaDetailsCurrencyRewardView";

    GachaDetailsCurrencyRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                                         CurrencyReward reward)
        : CurrencyRewardController(gameContext, uiContext, root, reward, true, ViewName) {}
};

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
class BlueprintRewardController : public ViewController<BlueprintRewardView> {
public:
    BlueprintRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                              BlueprintReward reward, bool showProgressBar,
                              std::string_view viewName = ViewName);

    const BlueprintReward& Reward() const { return _reward; }
    bool ShowProgressBar() const { return _showProgressBar; }

private:
    BlueprintRewardViewModel GetViewModel() override;

    BlueprintReward _reward;
    bool _showProgressBar;
};

class OfferBlueprintRewardController final : public BlueprintRewardController {
public:
    static constexpr std::string_view ViewName = "OfferBlueprintRewardView";

    OfferBlueprintRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                                   BlueprintReward reward)
        : BlueprintRewardController(gameContext, uiContext, root, reward, false, ViewName) {}
};

class GachaDetailsBlueprintRewardController final : public BlueprintRewardController {
public:
    static constexpr std::string_view ViewName = "GachaDetailsBlueprintRewardView";

    GachaDetailsBlueprintRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                                          BlueprintReward reward)
        : BlueprintRewardController(gameContext, uiContext, root, reward, true, ViewName) {}
};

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
class UpgradeKitRewardController : public ViewController<UpgradeKitRewardView> {
public:
    UpgradeKitRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                               UpgradeKitReward reward, bool showTotalAmount,
                               std::string_view viewName = ViewName);

    const UpgradeKitReward& Reward() const { return _reward; }
    bool ShowTotalAmount() const { return _showTotalAmount; }

private:
    UpgradeKitRewardViewModel GetViewModel() override;

    UpgradeKitReward _reward;
    bool _showTotalAmount;
};

class GachaDetailsUpgradeKitRewardController final : public UpgradeKitRewardController {
public:
    static constexpr std::string_view ViewName = "GachaDetailsUpgradeKitRewardView";

    GachaDetailsUpgradeKitRewardController(GameContext& gameContext, UIContext& uiContext, UIRect& root,
                                           UpgradeKitReward reward)
        : UpgradeKitRewardController(gameContext, uiContext, root, reward, true, ViewName) {}
};

}  // namespace velkor
