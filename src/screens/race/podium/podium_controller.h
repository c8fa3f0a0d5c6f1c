#pragma once

#include "screens/game/game_context.h"
#include "screens/race/podium/podium_state.h"
#include "screens/race/podium/podium_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

/// What claiming a race's rewards gives: its chest when it won one, else its currency prize.
struct MatchReward {
    std::optional<Reward> Prize;
    std::optional<UniqueId> GachaId;
};

/// Takes the player from the standings to the race's details, and from there to the prize.
/// It shows the race as it ended, whatever a reconnect brings.
class PodiumController final : public AViewController<PodiumView> {
public:
    PodiumController(GameContext& gameContext, UIContext& uiContext, const PodiumStateParam& race);

    void Init() override;

private:
    void RegisterViewEvents() override;
    void OnContinuePressed();
    void OnClaimRewardsPressed();
    void ViewProfile(UniqueId publicId);
    void GoToMenu();
    Task<> RefreshOffers();

    GameContext& _gameContext;
    PodiumModel _model;  ///< made from the race as it ended
    MatchReward _matchReward;
    bool _isTutorial;
};

}  // namespace velkor
