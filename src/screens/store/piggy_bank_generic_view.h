#pragma once

#include <functional>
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
    /// What the buttons of a built block do; either may be empty.
    std::function<void()> onBuy, onMissOut;

private:
    void OnUpdate() override;
    void StepTimer();
};

/// The bar, the last-chance alert, the price on its buy button, the count-down and the miss-out button.
void BuildPiggyBankGenericView(PiggyBankGenericView& view);

}  // namespace velkor
