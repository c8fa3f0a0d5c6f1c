#pragma once

#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;

struct WorkshopModel {};

/// The workshop's page between the bars. It holds nothing yet, and says so.
class WorkshopView final : public AView<WorkshopModel> {
public:
    void Setup(const WorkshopModel&) override {}
};

void BuildWorkshopView(WorkshopView& view);

/// Shows the workshop's page; the bars around it lead elsewhere.
class WorkshopController final : public AViewController<WorkshopView> {
public:
    WorkshopController(GameContext&, UIContext& uiContext) : AViewController(uiContext) {}
};

}  // namespace velkor
