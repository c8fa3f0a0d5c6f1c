/*
 * Lays out the workshop page as one muted, centred line of text and makes its controller through
 * the factory.
 */
#include "screens/garage/workshop_view.h"

#include "screens/game/view_controller_factory.h"
#include "ui/theme/theme.h"

namespace velkor {

void BuildWorkshopView(WorkshopView& view) {
    using namespace theme;
    Page(view, Body("workshop.empty").Centered().Tint(Colors::Muted).At(Anchor::Center));
}

auto ViewControllerFactory::CreateWorkshop() const -> Made<WorkshopController> {
    return Make<WorkshopController>();
}

}  // namespace velkor
