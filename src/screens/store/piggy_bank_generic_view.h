#pragma once

#include <optional>

#include "engine/canvas/ui_component.h"
#include "engine/core/date_time.h"
#include "engine/core/ref.h"
#include "screens/home/piggy_bank_model.h"

namespace velkor {

class Label;
class PiggyBankBarView;
class SceneObject;

/// The piggy bank's block of price, count-down and state: fill it first, break it open, or the last chance.
class PiggyBankGenericView final : public UIComponent {
public:
    void Setup(const PiggyBankModel& model);

    std::optional<DateTime> endsAt;
    Ref<Label> endsIn;
    bool collectable = false;
    Ref<SceneObject> gameObjectAlertLastChance, gameObjectFillPiggyBank, gameObjectIAP, gameObjectMissOut;
    Ref<PiggyBankBarView> piggyBankBarView;
    Ref<Label> textFillPiggyBank, textPriceIAP, textTipFullPrice;

private:
    void OnUpdate() override;
    void StepTimer();
};

}  // namespace velkor
