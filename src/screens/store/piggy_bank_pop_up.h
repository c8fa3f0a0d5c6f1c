#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/economy/piggy_bank_data.h"
#include "data/economy/rewards.h"
#include "data/store/order.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "screens/game/game_context.h"
#include "screens/home/piggy_bank_model.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class PiggyBank;
class PiggyBankGenericView;
class PiggyBankLevelView;
class SceneObject;

/// Whether home's queue has shown the full piggy bank: the device's memory of its own pop-up, kept in the
/// preferences, and none of the player's progress.
namespace FullPiggyBankPopUp {
inline constexpr std::string_view ShownKey = "full_piggy_popup_shown";

/// A bank full to its tier's top that the pop-up has not been closed over since it was last emptied.
bool Due(const PiggyBank& bank, const PiggyBankConfig::DataConfig& tier);
/// The pop-up has been closed: over a full bank, it is not due again until the bank has been emptied.
void Closed(const PiggyBank& bank, const PiggyBankConfig::DataConfig& tier);
/// The player has bought, claimed or missed the bank: once it is full again, the pop-up is due again.
void Forget();
}  // namespace FullPiggyBankPopUp

struct PiggyBankPopUpModel {
    PiggyBankModel PiggyBankModel;
};

/// The piggy bank: its tier, its fill and what it holds, to break open, or give up in its last chance.
class PiggyBankPopUpView final : public AView<PiggyBankPopUpModel> {
public:
    void Setup(const PiggyBankPopUpModel& model) override;

    void Buy() { OnBuy(); }
    /// Ignored in the last chance, when only buying or missing out is left.
    void Close() {
        if (!showLastChance) OnClose();
    }
    void MissOut() { OnMissOut(); }
    void ShowInfo() { OnShowInfo(); }

    Ref<SceneObject> gameObjectButtonClose;
    Ref<PiggyBankGenericView> piggyBankGenericView;
    Ref<PiggyBankLevelView> piggyBankLevelView;
    bool showLastChance = false;
    Event<> OnBuy, OnClose, OnMissOut, OnShowInfo;
};

void BuildPiggyBankPopUpView(PiggyBankPopUpView& view);

class IPiggyBankPopUpController {
public:
    virtual ~IPiggyBankPopUpController() = default;
    virtual void Setup(GameContext& gameContext) = 0;
};

/// Sells the piggy bank's content through billing, or gives it free on a tier without a product; then moves
/// it to the next tier and shows the payout. Presses on buy and close are ignored while a claim or a
/// purchase is in flight.
class PiggyBankPopUpController final : public AViewController<PiggyBankPopUpView>,
                                       public IPiggyBankPopUpController {
public:
    static constexpr std::string_view PurchaseFailTitleKey = "store.purchase_fail_title";
    static constexpr std::string_view PurchaseFailMessageKey = "store.purchase_fail_message";

    explicit PiggyBankPopUpController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext) override;

    bool IsBusy() const { return _busy; }

private:
    void RegisterViewEvents() override;
    void OnClick();
    void OnClose();
    void OnMissOut();
    void OnShowInfo();
    Task<> ClaimFree();
    Task<> PurchaseIap();
    Task<> MissOutConfirmed();
    void ShowClaimed(std::vector<Reward> rewards);
    void ShowPurchaseFailed(OrderError error = OrderError::None);
    int ExpectedPriceTier() const;
    bool IsFree() const;
    void SendRefuse() const;
    void SendPurchase(bool isFree, int expectedTier) const;

    GameContext* gameContext = nullptr;
    bool _busy = false;
    // The miss-out confirmation while it is open: a second press on miss out shows no second one.
    std::weak_ptr<IViewController> _missOutConfirmation;
};

}  // namespace velkor
