/*
 * Builds the first-time flow's controller from the configuration, giving all its steps the same
 * dependencies.
 */
#include "screens/game/menu_parts.h"

#include "data/config_database.h"
#include "progression/ftue/ftue_controller.h"
#include "screens/game/app_root.h"
#include "screens/game/game_context.h"
#include "screens/game/home_pop_ups.h"

namespace velkor {

std::shared_ptr<IFTUEController> CreateFTUEController(GameContext& gameContext, UIContext& uiContext) {
    FTUEContext& ftue = gameContext.ftue;
    const AFTUEStepDependencies dependencies(ftue, gameContext, uiContext, ftue.viewFactory);
    const FTUESteps steps =
        FTUESteps::ParseData(gameContext.configDatabase->GetFTUEConfig().ParseData(), dependencies);
    // The callback keeps `gameContext` by reference, so the context must outlive the controller.
    // It reads `app` only when called, and does nothing if that is null.
    return std::make_shared<FTUEController>(ftue, uiContext, ftue.viewFactory, steps, [&gameContext] {
        if (gameContext.app) gameContext.app->LoadMenu({});
    });
}

// CreateHomePopups is defined beside `HomePopups`.

}  // namespace velkor
