#pragma once

#include <string_view>
#include <vector>

#include "progression/trophy_road/trophy_road_model.h"
#include "progression/trophy_road/trophy_road_view.h"
#include "screens/game/game_state.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;

class ITrophyRoadController {
public:
    virtual ~ITrophyRoadController() = default;
    virtual void Setup(GameContext& gameContext) = 0;
};

/// The trophy road's screen. It builds the road from the player's rewards and the leagues, remembers the
/// total of the last visit so that the bar can run from there, and collects a reward through the server:
/// a chest is opened on its own screen, anything else is shown, and given, by the rewards summary. Either
/// comes back here.
class TrophyRoadController final : public AViewController<TrophyRoadView>, public ITrophyRoadController {
public:
    using RewardModelList = TrophyRoadRewardModelList;

    static constexpr std::string_view lastTimeOpenedTrophiesKey = "lastTimeOpenedTrophies";
    static constexpr std::string_view lastOppenedRewardIdKey = "lastOppenedRewardId";
    static constexpr float TransitionSeconds = 1.0f;

    TrophyRoadController(GameContext& gameContext, UIContext& uiContext);

    void Init() override { Setup(_gameContext); }
    void Setup(GameContext& gameContext) override;

    void OnBack();
    void OnCollect(UniqueId rewardId);
    void OnShowPrizeTip(UniqueId rewardId);
    void OnShowLeagueTip();
    void OnClickedRewardShortcut();
    void OnResync() { Setup(_gameContext); }

    void ForceScrollTo(UIRect& rect) { _view->ForceScrollTo(rect); }
    /// Null when no item can be collected now.
    UIRect* FirstAvailableRewardRect() const { return _view->FirstAvailableRewardRect(); }
    /// s of bar animation left; 0 or less once it has finished.
    float AnimationTimer() const { return _view->AnimationTimer(); }

    /// The road as the player's profile and the catalogue have it, given the totals of now and of the last
    /// visit and the reward collected last.
    static TrophyRoadModel BuildModel(const GameContext& game, int lastTimeTrophies, UniqueId lastOpenedId);

private:
    void RegisterViewEvents() override;
    void OpenChest(UniqueId chestId);
    void ShowRewards(std::vector<Reward> rewards);
    void ShowInfo(std::string_view title, std::string_view message);

    GameContext& _gameContext;
};

/// The trophy road, over no scene of its own.
class TrophyRoadState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
