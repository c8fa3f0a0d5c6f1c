#pragma once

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

private:
    void ShowComplete(bool complete);
};

/// A summary of a car, with the offer of its next upgrade.
class PanelCarAbstract final : public UIComponent {
public:
    void SetLevel(std::string_view text) { cardLevel->SetText(text); }
    void SetWeightLabel(std::string_view text) { weightLabel->SetText(text); }
    void SetDifficulty(float value) { difficulty->SetNormalisedDifficulty(value); }
    void SetUpgradeAmount(int min, int max, int current) { panelCardAmount->SetupAmount(min, max, current); }
    void SetUpgradable(int cost) { ShowPrice(cost, true); }
    void SetNotUpgradable(int cost) { ShowPrice(cost, false); }
    void SetMaxedUpgrade();

    Ref<Button> upgradeButton;
    Ref<SceneObject> upgradeMaxedVisual;
    Ref<Label> upgradeValue, cardLevel, weightLabel;
    Ref<UpgradeSliderView> panelCardAmount;
    Ref<PanelDifficulty> difficulty;

private:
    void ShowPrice(int cost, bool affordable);
};

void BuildPanelDifficulty(PanelDifficulty& gauge);
void BuildUpgradeSliderView(UpgradeSliderView& view);
void BuildPanelCarAbstract(PanelCarAbstract& panel);

}  // namespace velkor
