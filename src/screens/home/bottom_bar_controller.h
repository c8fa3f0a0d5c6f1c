/*
 * Declares the bottom bar's controller, its options and the interface through which others set it
 * up again. Handlers for profile changes lead back into Setup with the stored options, so a
 * refresh keeps the choice made by the last caller.
 */
#pragma once

#include <optional>

#include "data/progression/trophy_road_reward_data.h"
#include "engine/core/task.h"
#include "screens/game/game_context.h"
#include "screens/home/bottom_bar_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class BaseItem;

struct BottomBarOptions {
    bool ShowPlayButton = true;

    static const BottomBarOptions Default;
};

class IBottomBarController {
public:
    virtual ~IBottomBarController() = default;
    /// No options means the default ones.
    virtual void Setup(GameContext& gameContext, const BottomBarOptions* options) = 0;
};

/// Drives the bottom bar: where its tabs lead, their badges, and the play button with its trophy-road tip.
class BottomBarController final : public AViewController<BottomBarView>, public IBottomBarController {
public:
    using Options = BottomBarOptions;
    // The key under which the threshold is saved; under another key the tip would start over from
    // FirstTipTrophies.
    static constexpr std::string_view _nextTrophiesToShowTrophRoadTipKey = "nextTrophiesToShowTrophRoadTip";
    static constexpr int FirstTipTrophies = 50;

    BottomBarController(GameContext& gameContext, UIContext& uiContext, const Options* options);

    void Setup(GameContext& gameContext, const Options* options) override;

    BottomBarButtonView& CarsButton() const { return _view->CarsButton(); }
    PlayButtonView& FindMatchButton() const { return _view->ButtonPlay(); }

    void OnStateChanged(GameStateId state);
    void OnClickButtonPlay();
    // The item is not looked at: a change to any of them can alter the upgrade count, so the whole
    // bar is refilled.
    void ItemAmountChanged(const BaseItem&) { Setup(_gameContext, &_options); }
    void OnCurrentCarChanged() { Setup(_gameContext, &_options); }
    void OnDailyDealsRefresh();
    void OnResync();

private:
    void RegisterViewEvents() override;
    void UnregisterViewEvents() override { _profileSubscriptions.Clear(); }
    void RegisterProfileEvents();
    Task<> GetDailyDeals();
    int CountUpgrades() const;

    // Held by reference, so the context must outlive the controller.
    GameContext& _gameContext;
    // A copy, so the caller's options need not live on after Setup.
    Options _options;
    bool _showNewDailyDealsTip = false;
    int _nextTrophiesToShowTrophRoadTip = FirstTipTrophies;
    // A copy found by Setup for the next press of play; while empty, the press goes straight to
    // the tour map.
    std::optional<TrophyRoadRewardData::Item> _trophyRoadReward;
    Subscriptions _profileSubscriptions;
};

}  // namespace velkor
