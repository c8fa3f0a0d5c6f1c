/*
 * Declares the controller behind the car level-up screen, together with a small interface through
 * which its Setup can be called. Setup supplies the game context, the chosen car and the garage's
 * car visual; until it runs, both pointers are null and no car is selected. The private handlers
 * share those three fields, so they depend on Setup having run first.
 */
#pragma once

#include <memory>

#include "engine/core/task.h"
#include "screens/garage/car_level_up_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class GameContext;
class IGarageCarVisualController;

// A narrow face for callers that only need to hand over a car. The virtual destructor lets an
// owner delete the controller through this type.
class ICarLevelUpViewController {
public:
    virtual ~ICarLevelUpViewController() = default;

    virtual void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car,
                       IGarageCarVisualController& garageCar) = 0;
};

/// The car screen: unlocks a car, buys its next level, equips it, and cycles through the catalogue.
class CarLevelUpViewController final : public AViewController<CarLevelUpView>,
                                       public ICarLevelUpViewController {
public:
    enum class PurchaseType { Unlock, LevelUp };

    explicit CarLevelUpViewController(UIContext& uiContext) : AViewController(uiContext) {}

    /// The garage's car must outlive the controller.
    void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car,
               IGarageCarVisualController& garageCar) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    // Both rect getters go straight through the view, so the view must exist and be built.
    UIRect& GetLevelUpButtonRect() const { return _view->GetLevelUpButtonRect(); }
    UIRect& GetAbilitiesRect() const { return _view->GetAbilitiesRect(); }
    // Returns a reference to the controller's own pointer, which follows later changes of the
    // selection. Copy the pointer to hold on to one car.
    const std::shared_ptr<const CarItem>& SelectedCar() const { return _selectedCar; }

    // Static, so a model can be built from a context and a car without a controller or a view.
    static CarLevelUpViewModel BuildModel(const GameContext& gameContext,
                                          const std::shared_ptr<const CarItem>& car);

private:
    void RegisterViewEvents() override;

    Task<> Purchase(PurchaseType type);
    void UnlockSuccess();
    void LevelUpSuccess();
    void GetBlueprints();
    void Equip();
    void Refuel();
    void Cycle(int step);
    void Customization();
    void Resync();
    void ShowTourDetails();

    // Not owned, like the garage pointer below; null until Setup.
    GameContext* _gameContext = nullptr;
    std::shared_ptr<const CarItem> _selectedCar;
    IGarageCarVisualController* _garageCar = nullptr;
};

}  // namespace velkor
