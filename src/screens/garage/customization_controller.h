/*
 * Declares the controller of the screen that dresses a car, and the small interface through which
 * other code opens it on a given tab and car. The controller keeps a list of cars, an index into
 * it, the tab's type and the selected id, and `CreateViewModel` reads its state without changing
 * it. Its private handlers take the tab, item, button and arrow input.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/task.h"
#include "screens/garage/customization_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class GameContext;
class IGarageCarVisualController;

class ICustomizationViewController {
public:
    // Virtual, so that a controller deleted through this interface is destroyed whole.
    virtual ~ICustomizationViewController() = default;

    virtual void Setup(GameContext& gameContext, CustomizationType tabToOpen, UniqueId carToOpen,
                       IGarageCarVisualController& garageCar) = 0;
    /// Asks before a preview that is not equipped is left behind; `confirmed` hears whether to go on.
    virtual void CancelConfirmation(std::function<void(bool)> confirmed) = 0;
};

/// Dresses an owned car: previews a look on the garage car, equips what is owned and buys the rest.
class CustomizationViewController final : public AViewController<CustomizationView>,
                                          public ICustomizationViewController {
public:
    explicit CustomizationViewController(UIContext& uiContext) : AViewController(uiContext) {}

    /// The car must be owned.
    void Setup(GameContext& gameContext, CustomizationType tabToOpen, UniqueId carToOpen,
               IGarageCarVisualController& garageCar) override;
    void CancelConfirmation(std::function<void(bool)> confirmed) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    CustomizationViewModel CreateViewModel() const;
    // `at` checks the bounds: with no cars, or an index past the end, it throws
    // `std::out_of_range`. The reference points into `_carItems`, so copy the pointer before
    // anything that may replace that list.
    const std::shared_ptr<const CarItem>& SelectedCar() const { return _carItems.at(_selectedCarIndex); }
    UniqueId SelectedCustomizationId() const { return _selectedCustomizationId; }

private:
    void RegisterViewEvents() override;
    std::vector<std::shared_ptr<const CarItem>> OrderCars() const;
    void RefreshCar(const PatternData* pattern, const DecalData* decal, const PaintData* paint);
    void RefreshActiveLooks();
    void RefreshCustomizationId();
    std::shared_ptr<const CustomizationData> FindCustomization(CustomizationType type, UniqueId id) const;

    void OnTabClicked(CustomizationType type);
    void OnCustomizationClicked(UniqueId id);
    Task<> OnButtonClicked();
    Task<bool> ConfirmEquip();
    void OnArrowClicked(int step);
    void OnResync();

    // Null by default and held raw: destroying the controller leaves the context alone.
    GameContext* _gameContext = nullptr;
    std::vector<std::shared_ptr<const CarItem>> _carItems;
    // Counts from 0 and means something only together with the present order of `_carItems`.
    size_t _selectedCarIndex = 0;
    UniqueId _selectedCustomizationId;
    IGarageCarVisualController* _garageCar = nullptr;
    CustomizationType _selectedType = CustomizationType::Paint;
};

}  // namespace velkor
