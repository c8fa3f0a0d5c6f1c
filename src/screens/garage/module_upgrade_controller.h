/*
 * Puts one part of one car on the upgrade screen, together with the garage's car visuals. Holders
 * of the interface can only call Setup, which hands over all four; the concrete controller also
 * exposes two rects of its view.
 */
#pragma once

#include <memory>

#include "engine/core/task.h"
#include "screens/garage/module_upgrade_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class GameContext;
class IGarageCarVisualController;

class IModuleUpgradeViewController {
public:
    virtual ~IModuleUpgradeViewController() = default;

    virtual void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car, CarPartIdentifier part,
                       IGarageCarVisualController& garageCar) = 0;
};

/// Sells a module's next step, a tune-up or a level-up, and shows the module after it.
class ModuleUpgradeViewController final : public AViewController<ModuleUpgradeView>,
                                          public IModuleUpgradeViewController {
public:
    explicit ModuleUpgradeViewController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car, CarPartIdentifier part,
               IGarageCarVisualController& garageCar) override;
    void Present(bool wasOnScreen) override;

    // Both rects are read through the view, so it must exist before either getter is called.
    UIRect& GetModuleViewRect() const { return _view->GetModuleViewRect(); }
    UIRect& GetUpgradeButtonRect() const { return _view->GetUpgradeButtonRect(); }

private:
    void RegisterViewEvents() override;
    void SetupInternal(std::shared_ptr<const CarItem> car, CarPartIdentifier part);
    // Car and part come by value, so a suspended task keeps its own hold on the car whatever
    // happens to `_car`.
    Task<> Buy(std::shared_ptr<const CarItem> car, CarPartIdentifier part);
    void OnUpgradeSuccess(const std::shared_ptr<const CarItem>& car, CarPartIdentifier part);
    void Close();
    void ShowGetUpgradeKitPopUp();
    /// Where the kits that the next step lacks can be found.
    void ShowKitSources();
    void Resync();

    // Shared ownership keeps the car alive as long as the controller refers to it.
    std::shared_ptr<const CarItem> _car;
    CarPartIdentifier _part = CarPartIdentifier::engine;
    // Not owned, and null at first, like the pointer below.
    GameContext* _gameContext = nullptr;
    IGarageCarVisualController* _garageCar = nullptr;
};

}  // namespace velkor
