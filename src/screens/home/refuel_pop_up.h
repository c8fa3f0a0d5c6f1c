#pragma once

#include <functional>
#include <string>

#include "data/store/buyable.h"
#include "engine/core/task.h"
#include "foundation/unique_id.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/theme.h"

namespace velkor {

class FTUEHighlightArea;

struct NoFuelPopUpModel {
    std::string Msg, Yes, No, Title;
    int Cost = 0;  ///< in hard currency
    std::string CostIcon;
    std::string FullTank;
};

/// Offers to fill a car's tank at once, for hard currency.
class NoFuelPopUpView final : public AView<NoFuelPopUpModel> {
public:
    void Setup(const NoFuelPopUpModel& model) override;
    void ShowCost(int cost);
    int ShownCost() const { return _shownCost; }

    void YesClicked() { OnConfirm(); }
    void NoClicked() { OnCancel(); }

    Event<> OnConfirm, OnCancel;
    /// The price at this moment, which the shown one follows while the tank fills; none for a fixed price.
    std::function<int()> costNow;
    Ref<Label> title, content, cancel, confirm, currency, fullTankLabel;
    Ref<Picture> currencyIcon;
    Ref<UIRect> fullTankRect, confirmRect;
    /// Over the full tank on offer and the button that buys it.
    Ref<FTUEHighlightArea> highlightArea;

private:
    void OnUpdate() override;

    int _shownCost = 0;
};

void BuildNoFuelPopUpView(NoFuelPopUpView& view);

class INoFuelPopUpController {
public:
    virtual ~INoFuelPopUpController() = default;
    virtual void Setup(GameContext& gameContext, UniqueId carId,
                       std::function<void(bool)> resultCallback) = 0;
};

/// Sells one car a full tank through the player's actions.
class NoFuelPopupController final : public AViewController<NoFuelPopUpView>, public INoFuelPopUpController {
public:
    NoFuelPopupController(GameContext& gameContext, UIContext& uiContext, UniqueId carId,
                          std::function<void(bool)> resultCallback);

    void Setup(GameContext& gameContext, UniqueId carId, std::function<void(bool)> resultCallback) override;
    FTUEHighlightArea& GetPopUpHighlightArea() const { return *_view->highlightArea; }
    UIRect& GetConfirmRect() const { return *_view->confirmRect; }

private:
    void RegisterViewEvents() override;
    /// What the car's full tank costs now; 0 for a car that is gone.
    static int CostNow(const GameContext& gameContext, UniqueId carId);
    void OnConfirm();
    void OnCancel();
    /// Outlives the pop-up, which has closed by then.
    /// Whether the tank was filled; otherwise the player is told why not.
    static bool Purchase(GameContext& gameContext, UIContext& uiContext, UniqueId carId);

    std::function<void(bool)> ResultCallback;
    GameContext& _gameContext;
    UniqueId _carId;
};

}  // namespace velkor
