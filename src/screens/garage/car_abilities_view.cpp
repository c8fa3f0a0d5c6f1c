/*
 * Builds a plate of three ability badges and switches each between a locked and an unlocked look.
 * ForCar turns a car's level into a model, and Setup passes that model to the badges one by one.
 * BuildCarAbilitiesView has to run first, because it fills the references that Setup uses.
 */
#include "screens/garage/car_abilities_view.h"

#include "data/cars/car_item.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

using namespace theme;

// The locked and unlocked layers exclude each other, while the level label is set in both states.
// Levels count from 0, so an unlock level of 1 is shown as 2.
void Show(CarAbilitiesView::Ability& ability, bool locked, bool highlight, int unlockLevel) {
    ability.locked->SetActive(locked);
    ability.unlocked->SetActive(!locked);
    ability.highlight->SetActive(highlight);
    ability.unlockLevel->SetText(LocalizedText("level_up.level_acronym", unlockLevel + 1));
}

Node AbilityNode(CarAbilitiesView::Ability& ability, std::string icon, Color color, std::string name,
                 const Event<>& clicked) {
    const Node badge =
        Layers(Disc(Colors::Glass, 104.0f).Outlined(Colors::Raised, 6.0f),
               Glow(color, 150.0f).Pulsing().Into(ability.highlight),
               Layers(Ring(color, 104.0f, 6.0f), Icon(icon, 64.0f).Tint(color)).Into(ability.unlocked),
               Layers(Icon(icon, 56.0f).Tint(Colors::Muted),
                      Disc(Colors::Ink, 40.0f).Add(Icon("glyph/lock", 26.0f)).At(Anchor::BottomRight))
                   .Into(ability.locked))
            .Size(104.0f);
    return Column(Gap::Tiny, badge, Caption(std::move(name)).Wrapping(false).Centered(),
                  Caption().Tint(Colors::Muted).Wrapping(false).Centered().Into(ability.unlockLevel))
        .OnClick(clicked);
}

}  // namespace

// The level of the master part stands for the car's level. At level 1, nitro (0) and EMP (1) are
// open and spikes (2) stay locked. The highlight flags keep their default of false, so a caller
// who wants a glow sets them afterwards.
CarAbilitiesModel CarAbilitiesModel::ForCar(const CarItem& car) {
    CarAbilitiesModel model;
    const int level = car.GetCurrentLevel(CarPartIdentifier::master);
    model.display = car.Owned();
    model.abilityNitroLocked = level < model.nitroUnlockLevel;
    model.abilityEMPLocked = level < model.EMPUnlockLevel;
    model.abilitySpikesLocked = level < model.spikesUnlockLevel;
    return model;
}

void CarAbilitiesView::Setup(const CarAbilitiesModel& model) {
    root->SetActive(model.display);
    // A hidden row keeps its old badge states, which the next displayed model overwrites.
    if (!model.display) return;
    Show(EMP, model.abilityEMPLocked, model.EMPHighlight, model.EMPUnlockLevel);
    Show(spikes, model.abilitySpikesLocked, model.spikesHighlight, model.spikesUnlockLevel);
    Show(nitro, model.abilityNitroLocked, model.nitroHighlight, model.nitroUnlockLevel);
}

void BuildCarAbilitiesView(CarAbilitiesView& view) {
    Compose(
        view,
        Plate(Gap::Medium,
              AbilityNode(view.nitro, "icons/nitro", Colors::Accent, "abilities.nitro", view.OnNitroClicked),
              AbilityNode(view.EMP, "icons/emp", Colors::HardCurrency, "abilities.emp", view.OnEMPClicked),
              AbilityNode(view.spikes, "icons/spikes", Colors::Danger, "abilities.spikes",
                          view.OnSpikesClicked))
            .Into(view.abilitiesRect)
            .Into(view.root));
}

}  // namespace velkor
