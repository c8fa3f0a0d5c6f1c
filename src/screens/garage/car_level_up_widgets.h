#pragma once

#include <string>

#include "ui/theme/theme.h"

namespace velkor {

class LeveUpView;
class CarStateView;

/// The car screen's offer: unlock, level up, collect more blueprints, or nothing left to buy.
struct LevelUpModel {
    enum class States { Unlock, LevelUp, GetBlueprints, MaxedOut };

    States state = States::MaxedOut;
    std::string levelText;
    std::string blueprintsAmountText;
    std::string unlockTipText;
    int softCost = 0;
    float barFill = 0.0f;  ///< 0 to 1
};

struct CarStateModel {
    enum class States { None, Locked, ReadyToUnlock, Equip };

    States state = States::None;
    std::string unlockDescription;  ///< what a car not owned asks for
};

class LeveUpView final : public UIComponent {
public:
    using States = LevelUpModel::States;

    /// One root for each state, with what it shows.
    struct StateRoot {
        Ref<SceneObject> root;
        Ref<Label> levelLabel, blueprintsAmountLabel, softCostLabel;
    };

    void Setup(const LevelUpModel& model);

    Event<> OnUnlockClicked, OnLevelUpClicked, OnGetBlueprintsClicked;
    StateRoot unlock, levelUp, getBlueprints;
    Ref<SceneObject> maxedOut;
    Ref<Label> unlockTipLabel;
    Ref<Slider> getBlueprintsStateBlueprintsBarFill;
};

class CarStateView final : public UIComponent {
public:
    using States = CarStateModel::States;

    void Setup(const CarStateModel& model);

    Event<> OnEquipClicked, OnCycleLeft, OnCycleRight, OnCustomizationButtonClicked;
    Ref<SceneObject> overlay, lockedStateRoot, readyToUnlockStateRoot, equipStateRoot, cycleLeftRoot,
        cycleRightRoot, customizationButton;
    Ref<Label> unlockDescription;
};

void BuildLeveUpView(LeveUpView& view);
/// Its overlay covers its parent; the arrows and the buttons float on it.
void BuildCarStateView(CarStateView& view);

}  // namespace velkor
