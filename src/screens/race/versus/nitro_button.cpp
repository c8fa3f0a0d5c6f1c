/*
 * Shows one ability slot's price, charge, cooldown and disabled state, and turns presses into
 * OnClick events carrying the slot index. BuildNitroButton creates the widgets, Setup then binds
 * them to a slot, and OnUpdate reads the car's state afresh each frame. Press and OnUpdate share
 * _lastPressTime through IsActivating: the same half second that blocks another press also shows
 * the activating picture.
 */
#include "screens/race/versus/nitro_button.h"

#include "car/abilities/player_abilities.h"
#include "car/race_car_state.h"
#include "engine/scene/time.h"
#include "ui/theme/theme.h"

namespace velkor {

namespace {

using namespace theme;

constexpr float ActivatingSeconds = 0.5f;
constexpr float Diameter = 128.0f;

}  // namespace

void NitroButton::Setup(int index, std::shared_ptr<PlayerAbilities> playerAbilities, bool enabled) {
    _index = index;
    _abilities = std::move(playerAbilities);
    // The result of FindSlot is used unchecked here and in OnUpdate, so index must name an
    // existing slot.
    const AbilityData::Item& ability = _abilities->FindSlot(index)->Ability();
    thumbnail->SetSprite(ability.Data()->icon);
    activatingIcon->SetSprite(ability.Data()->iconActivating);
    costLabel->SetText(std::to_string(ability.EnergyCost()));
    SetVisible(enabled);
    // Made with the button and played again each time its ability gets ready, so that this allocates nothing
    // in the race. It rises from the highlight's resting alpha of 0 and falls back to it.
    if (!_flash.IsAlive()) {
        // Two Yoyo loops of 0.1 seconds go up and back down. Without SetAutoKill(false) the tween
        // would end after its first run and Restart in OnUpdate would have nothing to play.
        _flash = Tween::Over(*highlight, 0.1f, [this](float alpha) { highlight->SetAlpha(alpha); })
                     .SetDelay(0.1f)
                     .SetLoops(2, LoopType::Yoyo)
                     .SetAutoKill(false)
                     .Pause();
    }
}

// Energy and cooldown are not checked, so OnClick also goes out for an ability that is not ready.
// The time is stored before the event, so a listener that calls Press again is ignored.
void NitroButton::Press() {
    if (IsActivating()) return;
    _lastPressTime = Time::Now();
    OnClick(_index);
}

bool NitroButton::IsActivating() const {
    // _lastPressTime starts at -Infinity, which makes the difference infinite and a button that
    // was not pressed yet inactive.
    return Time::Now() - _lastPressTime <= ActivatingSeconds;
}

void NitroButton::OnUpdate() {
    if (!_abilities) return;
    const RaceCarState& car = _abilities->GetRaceCarState();
    // EnergyCost counts units while car.energy is a share of the bar, so the cost is converted
    // before the two are divided.
    const float cost = _abilities->FromUnits(_abilities->FindSlot(_index)->Ability().EnergyCost());
    const float cooldown = car.abilitiesCooldown.at(_index);
    const bool canUse = _abilities->CanUseAbilityClient(_index);
    const bool coolingDown = cooldown > 0.0f && !IsActivating();

    // Energy 0.3 against a cost of 0.4 fills 0.75 of the ring. A free ability shows a full ring
    // and avoids dividing by zero.
    energyRing->SetFillAmount(cost > 0.0f ? car.energy / cost : 1.0f);
    energyRing->SetColor(canUse ? Colors::Action : Colors::Muted.WithAlpha(0.6f));
    // Faintest during a cooldown, when the remaining seconds are shown over the picture.
    thumbnail->SetAlpha(canUse ? 1.0f : coolingDown ? 0.15f : 0.45f);
    // A grey button says why: its price turns red while the energy falls short of it.
    const bool isShort =
        _abilities->ToUnits(car.energy) < _abilities->FindSlot(_index)->Ability().EnergyCost();
    costLabel->SetColor(isShort ? Colors::Danger : Colors::Text);
    costIcon->SetColor(isShort ? Colors::Danger : Colors::Accent);
    const bool disabled = _disabledByHud || _abilities->FindSlot(_index)->DisableTimer() > 0.0f;
    disabledVisual->SetActive(disabled);
    // The disabled cover takes precedence, so the two visuals are not shown together.
    activatingVisual->SetActive(IsActivating() && !disabled);
    cooldownLabel->SetVisible(coolingDown);
    if (coolingDown) cooldownLabel->SetText(std::to_string(RoundToInt(cooldown)));
    // Flashes on the change from unusable to usable, not on every usable frame. _couldUse starts
    // false, so a slot that is ready at its first update flashes too.
    if (canUse && !_couldUse) _flash.Restart();
    _couldUse = canUse;
}

// Fills the refs that Setup and OnUpdate dereference, so it has to run before them. The highlight
// starts at alpha 0, where the flash begins and ends.
void BuildNitroButton(NitroButton& button) {
    const Node cost = Pill(Gap::None, Icon("glyph/bolt", 22).Tint(Colors::Accent).Into(button.costIcon),
                           Digits(TextSize::Caption).Into(button.costLabel))
                          .Padding({.left = 8, .right = 14})
                          .Tint(Colors::Ink)
                          .At(Anchor::Bottom, {0, -12});
    Compose(
        button,
        Disc(Colors::Panel.WithAlpha(0.9f), Diameter)
            .Add(
                Ring(Colors::Action, Diameter, 7).Filled(0, FillDirection::Clockwise).Into(button.energyRing))
            .Add(Icon({}, 76).Into(button.thumbnail))
            .Add(Digits(TextSize::Title).Into(button.cooldownLabel).Hidden())
            .Add(Disc(Colors::Raised, Diameter)
                     .Outlined(Colors::Text, 7)
                     .Add(Icon({}, 92).Into(button.activatingIcon))
                     .Into(button.activatingVisual)
                     .Hidden())
            .Add(Disc(Colors::Ink, Diameter)
                     .Add(Column(Gap::None, Icon("glyph/block", 56).Tint(Colors::Danger),
                                 Caption("hud.ability_jammed").Tint(Colors::Danger))
                              .AlignX(Align::Center)
                              .At(Anchor::Center))
                     .Into(button.disabledVisual)
                     .Hidden())
            .Add(Disc(Colors::Text.WithAlpha(0.0f), Diameter).Into(button.highlight))
            .Add(cost)
            .OnClick(button, &NitroButton::Press));
}

}  // namespace velkor
