#pragma once

#include <string>
#include <string_view>

#include "ui/theme/theme.h"

namespace velkor {

/// A gauge of how hard a car is to drive.
class PanelDifficulty final : public UIComponent {
public:
    void SetNormalisedDifficulty(float value) {
        needle->SetRotation(Lerp(minAngleDegrees, maxAngleDegrees, value));
    }

    Ref<UIRect> needle;
    float minAngleDegrees = 80.0f;  ///< counter-clockwise from straight up
    float maxAngleDegrees = -80.0f;
};

/// How many of the items that an upgrade needs have been collected.
class UpgradeSliderView final : public UIComponent {
public:
    void SetupAmount(int min, int max, int current);
    void SetupMaxLevel();

    Ref<Slider> itemCounterSlider;
    Ref<SceneObject> fill, canUpgradeImage;
    Ref<Label> itemCountDisplay;
    std::string itemDisplayFormat = "{0}/{1}";  ///< of the items collected and needed
    std::string itemMaxLevel = "car_info.max_level";

private:
    void ShowComplete(bool complete);
};

/// What a car panel tells of its car.
struct PanelCarAbstractModel {
    std::string title;
    std::string thumbSprite;
    float normalisedDifficulty = 0.0f;  ///< 0 for the easiest car, 1 for the hardest
    std::string weight;
    std::string levelLabel;
};

/// The next upgrade of a car: the items it needs, and its price.
struct CarUpgradeModel {
    int currentLevelCardAmount = 0;  ///< items collected towards the next level
    int nextLevelCardAmount = 0;     ///< items that the next level needs
    int upgradeCost = 0;             ///< soft currency
    bool maxedOut = false;
    bool canUpgrade = false;
};

/// A summary of a car, with the offer of its next upgrade.
class PanelCarAbstract final : public UIComponent {
public:
    void Setup(const PanelCarAbstractModel& car, const CarUpgradeModel& upgrade);
    void SetLevel(std::string_view text) { cardLevel->SetText(text); }
    void SetWeightLabel(std::string_view text) { weightLabel->SetText(text); }
    void SetDifficulty(float value) { difficulty->SetNormalisedDifficulty(value); }
    void SetUpgradeAmount(int min, int max, int current) { panelCardAmount->SetupAmount(min, max, current); }
    void SetUpgradable(int cost) { ShowPrice(cost, true); }
    void SetNotUpgradable(int cost) { ShowPrice(cost, false); }
    void SetMaxedUpgrade();

    Ref<Button> upgradeButton;
    Ref<SceneObject> upgradeMaxedVisual;
    Ref<Label> title, upgradeValue, cardLevel, weightLabel;
    Ref<Picture> thumbnail;
    Ref<UpgradeSliderView> panelCardAmount;
    Ref<PanelDifficulty> difficulty;

private:
    void ShowPrice(int cost, bool affordable);
};

void BuildPanelDifficulty(PanelDifficulty& gauge);
void BuildUpgradeSliderView(UpgradeSliderView& view);
void BuildPanelCarAbstract(PanelCarAbstract& panel);

}  // namespace velkor
