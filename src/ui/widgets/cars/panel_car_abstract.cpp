/*
 * Builds the panel of a car, with its difficulty gauge and its upgrade bar, and fills it from the
 * models. The gauge and the bar are widgets with builders of their own, which run as part of
 * building the panel. `Setup` then writes the car's facts and ends in one of three upgrade states,
 * which decide between the priced button and the badge for a maxed car.
 */
#include "ui/widgets/cars/panel_car_abstract.h"

#include "engine/core/text_format.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"

namespace velkor {

void BuildPanelDifficulty(PanelDifficulty& gauge) {
    using namespace theme;
    constexpr float Radius = 72.0f;
    // Has to equal the number of colours in the loop below, or the bands no longer fill the half
    // circle.
    constexpr int Bands = 3;
    Node dial = Area().Size(2.0f * Radius, Radius);
    for (float degrees = 90.0f; const Color color : {Colors::Good, Colors::SoftCurrency, Colors::Danger}) {
        // Each band is a sixth of a ring, 60 degrees, and the three are turned by 90, 30 and -30
        // degrees, so they meet end to end. `Pivot` comes after `At`, which would otherwise rest
        // the ring's lowest point on the dial's edge; this way its centre lies there and the bands
        // arch over it.
        dial.Add(Ring(color, 2.0f * Radius, 16.0f)
                     .Filled(0.5f / Bands, FillDirection::Clockwise)
                     .Rotated(degrees)
                     .At(Anchor::Bottom)
                     .Pivot(Anchor::Center));
        degrees -= 180.0f / Bands;
    }
    // Keeps the pivot that `At` gives it, at its foot, so it turns about the common centre of the
    // bands. It is 64 long, 8 short of their outer edge.
    dial.Add(Block(Colors::Text)
                 .Rounded(Infinity)
                 .Size(6.0f, Radius - Gap::Tiny)
                 .At(Anchor::Bottom)
                 .Into(gauge.needle));
    dial.Add(Disc(Colors::Text, Gap::Small).At(Anchor::Bottom).Pivot(Anchor::Center));
    Compose(gauge, Column(Gap::Small, dial.AlignSelf(Align::Center),
                          Caption("car_info.difficulty").Wrapping(false).Centered()));
}

// With a range of 0 to 10, a current 4 shows the fill, while 10 or more shows the green bar
// instead. A maximum of 0 also counts as complete. The text gets the current amount and the
// maximum, but not the minimum.
void UpgradeSliderView::SetupAmount(int min, int max, int current) {
    itemCounterSlider->SetRange(static_cast<float>(min), static_cast<float>(max));
    itemCounterSlider->SetValue(static_cast<float>(current));
    ShowComplete(current >= max);
    itemCountDisplay->SetText(FormatText(itemDisplayFormat, current, max));
}

// Leaves the slider's range and value as they were, since its fill is hidden.
void UpgradeSliderView::SetupMaxLevel() {
    ShowComplete(true);
    itemCountDisplay->SetText(LocalizedText(itemMaxLevel));
}

void UpgradeSliderView::ShowComplete(bool complete) {
    canUpgradeImage->SetActive(complete);
    fill->SetActive(!complete);
}

void BuildUpgradeSliderView(UpgradeSliderView& view) {
    using namespace theme;
    // `Do` looks up the "Fill" child by name after the steps of `ProgressBar` have run, so the
    // name must match the one given there.
    const Node bar = ProgressBar()
                         .Into(view.itemCounterSlider)
                         .Do([&view](UIRect& rect) { view.fill = rect.Owner().FindChild("Fill"); })
                         .Add(Block(Colors::Good).Rounded(Infinity).Fill().Into(view.canUpgradeImage));
    Compose(view, Row(Gap::Small, Icon("icons/blueprint"), Node(bar).Grow(),
                      Digits(TextSize::Body).Into(view.itemCountDisplay)));
}

void PanelCarAbstract::Setup(const PanelCarAbstractModel& car, const CarUpgradeModel& upgrade) {
    title->SetText(car.title);
    thumbnail->SetSprite(car.thumbSprite);
    SetLevel(car.levelLabel);
    SetWeightLabel(car.weight);
    SetDifficulty(car.normalisedDifficulty);
    // Comes before the choice of state, so that for a maxed car the text from `SetMaxedUpgrade` is
    // written last. Being maxed out takes precedence over `canUpgrade`.
    SetUpgradeAmount(0, upgrade.nextLevelCardAmount, upgrade.currentLevelCardAmount);
    if (upgrade.maxedOut) {
        SetMaxedUpgrade();
    } else if (upgrade.canUpgrade) {
        SetUpgradable(upgrade.upgradeCost);
    } else {
        SetNotUpgradable(upgrade.upgradeCost);
    }
}

// Undoes what `SetMaxedUpgrade` hides and shows, so one panel can go from a maxed car to another.
// A price that can't be afforded stays visible on a button that does not respond.
void PanelCarAbstract::ShowPrice(int cost, bool affordable) {
    upgradeValue->SetText(Utils::FormatNumber(cost));
    upgradeButton->SetVisible(true);
    upgradeButton->SetInteractable(affordable);
    upgradeMaxedVisual->SetActive(false);
}

void PanelCarAbstract::SetMaxedUpgrade() {
    panelCardAmount->SetupMaxLevel();
    upgradeButton->SetVisible(false);
    upgradeMaxedVisual->SetActive(true);
}

void BuildPanelCarAbstract(PanelCarAbstract& panel) {
    using namespace theme;
    const Node facts = Column(Gap::Tiny, Title().Wrapping(false).Into(panel.title),
                              Body().Wrapping(false).Into(panel.cardLevel),
                              Row(Gap::Tiny, Icon("glyph/fitness_center", 32.0f).Tint(Colors::Muted),
                                  Body().Wrapping(false).Into(panel.weightLabel)));
    // The button's node fills two fields, and the type of each decides what is found: the button
    // itself, or the first label below it. A label put before the digits would receive the price
    // instead.
    Compose(panel,
            Panel(Gap::Medium,
                  Row(Gap::Medium, Artwork({}, {184.0f, 106.0f}).Into(panel.thumbnail), facts, Spacer(),
                      Widget(BuildPanelDifficulty).Into(panel.difficulty)),
                  Widget(BuildUpgradeSliderView).Into(panel.panelCardAmount),
                  StyledButton(ButtonKind::Accent, {Icon("icons/coin"), Digits()})
                      .Named("Upgrade")
                      .Into(panel.upgradeButton)
                      .Into(panel.upgradeValue),
                  Badge("car_info.maxed", Colors::SoftCurrency).Into(panel.upgradeMaxedVisual).Hidden())
                .Width(720.0f));
}

}  // namespace velkor
