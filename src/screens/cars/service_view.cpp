/*
 * Shows a car's fuel as a bar, a figure, a refuel button and a countdown, and keeps them current.
 * Setup chooses the car and draws it once; OnUpdate then polls the same car every frame. The view
 * keeps a pointer to the car, which must therefore outlive its display or be replaced by another
 * Setup.
 */
#include "screens/cars/service_view.h"

#include <fmt/format.h>

#include "data/cars/car_item.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"

namespace velkor {

void ServiceView::Setup(const ServiceViewModel& model) {
    root->SetActive(model.display);
    // A hidden view drops its car, which also stops the polling in OnUpdate.
    _selectedCar = model.display ? model.car : nullptr;
    // The minimum is not part of Shown, so without this reset a car with the same figures but
    // another minimum could keep the old bar.
    _shown = {};
    if (_selectedCar) UpdateVisual();
}

void ServiceView::OnUpdate() {
    if (_selectedCar) UpdateVisual();
}

void ServiceView::UpdateVisual() {
    const CarItem& car = *_selectedCar;
    const int current = car.CurrentServiceRounded();
    const float min = car.MinService();
    const float max = car.MaxService();
    const bool refuelling = car.NeedsRefuelling();
    // Redrawn only when what it shows changes, so that a screen at rest allocates nothing.
    const Shown shown{
        current, static_cast<int>(max),
        refuelling ? static_cast<int64_t>(car.RemainingTimeToPositiveService().TotalSeconds()) : -1};
    if (shown == _shown) return;
    _shown = shown;
    // Exactly one of the two buttons is active: the live one below the maximum, the disabled one
    // at or above it.
    enabledRefuel->SetActive(max > static_cast<float>(current));
    disabledRefuel->SetActive(static_cast<float>(current) >= max);
    // With a minimum of 0, a maximum of 50 and 20 left, the bar is 0.4 and the empty part 0.6. An
    // empty range counts as full, which avoids dividing by zero.
    const float bar = max > min ? (static_cast<float>(current) - min) / (max - min) : 1.0f;
    serviceBarFill->SetFillAmount(bar);
    serviceBarEmpty->SetFillAmount(1.0f - bar);
    // Zero already takes the negative colour.
    serviceBarFill->SetColor(current > 0 ? positiveColor : negativeColor);
    serviceValue->SetText(fmt::format("{}/{}", current, static_cast<int>(max)));
    refillingTimer->Owner().SetActive(refuelling);
    if (refuelling) {
        refillingTimer->SetText(LocalizedText("fuel.refills_in") + "\n" +
                                Utils::FormatTimeSpanShorter(car.RemainingTimeToPositiveService()));
    }
}

void BuildServiceView(ServiceView& view) {
    using namespace theme;
    view.positiveColor = Colors::Good;
    view.negativeColor = Colors::Danger;
    // The empty part fills leftward and the fuel the other way, so with fractions that add up to 1
    // they meet without overlapping.
    const Node bar = Layers(Block(Colors::Raised)
                                .Rounded(Infinity)
                                .Filled(0.0f, FillDirection::Leftward)
                                .Into(view.serviceBarEmpty),
                            Block(Colors::Good).Rounded(Infinity).Filled(1.0f).Into(view.serviceBarFill))
                         .Size(200.0f, 20.0f);
    // Both buttons lie in the same place, and only the enabled one has a click handler.
    const Node refuel = Layers(IconButton("glyph/local_gas_station", ButtonKind::Accent)
                                   .Named("Refuel")
                                   .OnClick(view, &ServiceView::RefuelClicked)
                                   .Into(view.enabledRefuel),
                               IconButton("glyph/local_gas_station").Disabled().Into(view.disabledRefuel));
    Compose(view,
            Plate(Gap::Small, Icon("glyph/local_gas_station", 40.0f),
                  Column(Gap::Tiny, Row(Gap::Small, bar, Digits(TextSize::Body).Into(view.serviceValue)),
                         Caption().Tint(Colors::Danger).Into(view.refillingTimer)),
                  refuel)
                .Into(view.root));
}

}  // namespace velkor
