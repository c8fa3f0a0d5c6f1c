#pragma once

#include <array>

#include "ui/theme/theme.h"

namespace velkor {

class CarItem;

/// Which of the car's three abilities its level has unlocked, and which one is new.
struct CarAbilitiesModel {
    bool display = false;
    bool abilityEMPLocked = false;
    bool abilitySpikesLocked = false;
    bool abilityNitroLocked = false;
    int EMPUnlockLevel = 1;  ///< car levels, counted from 0
    int spikesUnlockLevel = 2;
    int nitroUnlockLevel = 0;
    bool EMPHighlight = false;
    bool spikesHighlight = false;
    bool nitroHighlight = false;

    /// Shown for an owned car; an ability stays locked while the car's level is below its unlock level.
    static CarAbilitiesModel ForCar(const CarItem& car);
};

/// The three abilities of a car, each locked or unlocked with the level that brings it.
class CarAbilitiesView final : public UIComponent {
public:
    struct Ability {
        Ref<SceneObject> locked, unlocked, highlight;
        Ref<Label> unlockLevel;
    };

    void Setup(const CarAbilitiesModel& model);
    UIRect& GetAbilitiesRect() const { return *abilitiesRect; }

    Event<> OnEMPClicked, OnSpikesClicked, OnNitroClicked;
    Ref<SceneObject> root;
    Ref<UIRect> abilitiesRect;
    Ability EMP, spikes, nitro;
};

void BuildCarAbilitiesView(CarAbilitiesView& view);

}  // namespace velkor
