/*
 * Pushes the screen that follows a race, a chest opening or a rewards summary, and hands it a
 * callback that leads on to the menu. The callback loads the menu first and runs the step it was
 * given only after that.
 */
#include "screens/rewards/race_prizes.h"

#include "screens/game/app_root.h"
#include "screens/game/game_context.h"
#include "screens/game/menu_state_params.h"
#include "screens/rewards/rewards_summary.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

// `step` is taken by value so that the coroutine still owns it after the wait. `game` and `ui` are
// references and must outlive it. An empty step just loads the menu.
Task<> LoadMenuThen(GameContext& game, UIContext& ui, std::function<void()> step) {
    co_await game.app->LoadMenu({.withTransition = true});
    // The new-car prompt stands in the garage, which only the menu has.
    if (step && ui.navigator->CurrentState() == GameStateId::Home) step();
}

ContinueCallback ToTheMenu(GameContext& game, UIContext& ui) {
    return [&game, &ui](std::function<void()> step) { LoadMenuThen(game, ui, std::move(step)); };
}

}  // namespace

void OpenRaceChest(GameContext& game, UIContext& ui, UniqueId chestId) {
    ui.navigator->PushState(GameStateId::Chest,
                            std::make_shared<ChestStateParam>(chestId, ToTheMenu(game, ui)), true);
}

void ShowRaceRewards(GameContext& game, UIContext& ui, std::vector<Reward> rewards) {
    ui.navigator->PushState(GameStateId::RewardsSummary,
                            RewardsSummaryState::MakeParam(std::move(rewards), ToTheMenu(game, ui), false),
                            true);
}

}  // namespace velkor
