#pragma once

#include <memory>

#include "ui/theme/theme.h"

namespace velkor {

class CarItem;

struct ServiceViewModel {
    bool display = false;
    std::shared_ptr<const CarItem> car;
};

/// The fuel of one car: its tank, the refuel button while it is not full, and when it has fuel again.
class ServiceView final : public UIComponent {
public:
    void Setup(const ServiceViewModel& model);
    void RefuelClicked() { OnRefuelClicked(); }
    UIRect& GetServiceRect() const { return UIRect::Of(*root); }
    UIRect& GetRefuelRect() const { return UIRect::Of(*enabledRefuel); }

    Event<> OnRefuelClicked;
    Ref<SceneObject> root, enabledRefuel, disabledRefuel;
    Ref<Graphic> serviceBarFill, serviceBarEmpty;
    Ref<Label> serviceValue, refillingTimer;
    Color positiveColor, negativeColor;

private:
    /// The tank refills by itself, so it is drawn again each frame.
    void OnUpdate() override;
    void UpdateVisual();

    struct Shown {
        int service = -1;
        int max = -1;
        int64_t refillSeconds = -1;  ///< -1 while the tank has fuel

        bool operator==(const Shown&) const = default;
    };

    std::shared_ptr<const CarItem> _selectedCar;
    Shown _shown;
};

void BuildServiceView(ServiceView& view);

}  // namespace velkor
