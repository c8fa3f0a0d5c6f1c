#pragma once

#include "screens/game/game_context.h"
#include "screens/race/podium/podium_state.h"
#include "screens/race/podium/podium_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

/// Takes the player from the standings to the race's details, and from there to the prize.
/// It shows the race as it ended, whatever a reconnect brings.
class PodiumController final : public AViewController<PodiumView> {
public:
    PodiumController(GameContext& gameContext, UIContext& uiContext, PodiumStateParam race)
        : AViewController(uiContext), _gameContext(gameContext), _race(std::move(race)) {}

    void Init() override;

private:
    void RegisterViewEvents() override;
    void OnContinuePressed();
    void OnClaimRewardsPressed();
    void GoToMenu();
    Task<> RefreshOffers();

    GameContext& _gameContext;
    PodiumStateParam _race;
};

}  // namespace velkor
