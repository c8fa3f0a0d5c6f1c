/*
 * Runs the trophy road screen: it builds the road's model from the profile and the leagues, and
 * answers the view's events. `Setup` reads the remembered trophy total and the last collected
 * reward from the preferences, updates both and gives the view a new model; it runs at the start
 * and again on a resync. `OnCollect` claims a reward, stores its id for the next `Setup` to mark,
 * and then pushes the chest or the summary screen.
 */
#include "progression/trophy_road/trophy_road_controller.h"

#include <algorithm>

#include "data/config_database.h"
#include "engine/io/preferences.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/info_pop_up.h"
#include "screens/rewards/chest_controller.h"
#include "screens/rewards/rewards_summary.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

auto ViewControllerFactory::CreateTrophyRoad() const -> Made<TrophyRoadController> {
    return Make<TrophyRoadController>();
}

void TrophyRoadState::SetupControllers(const StateParam&) {
    RegisterController(_factory.CreateTrophyRoad());
}

TrophyRoadController::TrophyRoadController(GameContext& gameContext, UIContext& uiContext)
    : AViewController(uiContext), _gameContext(gameContext) {}

void TrophyRoadController::Setup(GameContext& gameContext) {
    const PlayerTrophies& trophies = gameContext.privateProfile->playerTrophies;
    const int total = trophies.GetPlayerTotalTrophies();
    Preferences& preferences = Service<Preferences>();
    // Has to be read before the present total is written over it, as the model needs the old one.
    // With 500 remembered and 530 now, the view is given 500 to start from and the next visit will
    // find 530. With nothing stored yet, the start is 0.
    const int last = preferences.GetInt(lastTimeOpenedTrophiesKey, 0);
    if (last != total) {
        preferences.SetInt(lastTimeOpenedTrophiesKey, total);
        preferences.Save();
    }
    // A missing id and one that does not parse both end as `UniqueId::Empty`.
    const UniqueId lastOpened =
        UniqueId::TryParse(preferences.GetString(lastOppenedRewardIdKey, UniqueId::Empty.ToString()))
            .value_or(UniqueId::Empty);
    // Cleared as soon as it is read, so that a reward is marked as just collected in one model
    // only. A later `Setup` with no new claim finds the empty id.
    preferences.SetString(lastOppenedRewardIdKey, UniqueId::Empty.ToString());
    preferences.Save();
    _view->Setup(BuildModel(gameContext, last, lastOpened));
}

// Reads and writes no preferences: what the last visit left comes in as arguments. That matters
// because `Setup` has already overwritten the stored values by the time it calls this.
TrophyRoadModel TrophyRoadController::BuildModel(const GameContext& game, int lastTimeTrophies,
                                                 UniqueId lastOpenedId) {
    const PrivateProfile& profile = *game.privateProfile;
    const int total = profile.playerTrophies.GetPlayerTotalTrophies();
    const int max = profile.playerTrophies.MaxPlayerTrophies();
    std::vector<TrophyRoadModel::RewardItem> rewards;
    bool passedNext = false;
    for (const auto& [id, item] : profile.trophyRoadRewardItems) {
        // Each item needs a new list, as its `Rewards` are moved out into the row below.
        RewardModelList list(game);
        list.VisitAll(item.data->config->rewards);
        const int threshold = item.data->config->trophies;
        // Take a threshold of 520 that the rule counts as reached. With 530 trophies now and 500
        // at the last visit, `Unlock` is false, as the bar has yet to pass it; with 525 at the
        // last visit it is true. With 510 now the bar cannot get there, so the reward is unlocked
        // at once.
        rewards.push_back({.Trophies = threshold,
                           .Collected = item.collected,
                           // A reward first reached since the last visit starts locked: the bar unlocks it.
                           .Unlock = ProgressRules::TrophyRoadRewardReached(
                                         profile.Record(), *game.configDatabase, *item.data) &&
                                     (lastTimeTrophies >= threshold || total < threshold),
                           .RewardId = id,
                           .Rewards = std::move(list.Rewards),
                           .NextPrize = total < threshold && !passedNext,
                           .JustCollected = id == lastOpenedId && item.collected});
        passedNext |= total < threshold;
    }
    std::vector<TrophyRoadModel::LeagueItem> leagues;
    for (const auto& league : game.configDatabase->Leagues()) {
        leagues.push_back({.Trophies = league->config->trophies,
                           .Icon = league->icon,
                           .SubLeague = league->SubLeague(),
                           .Title = league->Title(),
                           .LeagueAnimation = league->leagueUnlockAnimation});
    }
    // Both lists end in rising order of trophies, whatever order the profile and the catalogue
    // gave. The sort is stable, so entries with equal trophies keep the order in which they were
    // gathered.
    std::ranges::stable_sort(rewards, {}, &TrophyRoadModel::RewardItem::Trophies);
    std::ranges::stable_sort(leagues, {}, &TrophyRoadModel::LeagueItem::Trophies);
    // These are matched to the model's fields by position. The first three are all of type int, so
    // swapping two of them would still compile.
    return {total, max, lastTimeTrophies, std::move(rewards), std::move(leagues)};
}

// The handlers capture `this`, so their subscriptions are held in `_subscriptions`. The left and
// right shortcuts share one handler.
void TrophyRoadController::RegisterViewEvents() {
    _subscriptions += _view->OnBack.Subscribe([this] { OnBack(); });
    _subscriptions += _view->OnCollect.Subscribe([this](UniqueId id) { OnCollect(id); });
    _subscriptions += _view->OnShowLeagueTip.Subscribe([this] { OnShowLeagueTip(); });
    _subscriptions += _view->OnShowPrizeTip.Subscribe([this](UniqueId id) { OnShowPrizeTip(id); });
    _subscriptions += _view->OnClickedRewardLeft.Subscribe([this] { OnClickedRewardShortcut(); });
    _subscriptions += _view->OnClickedRewardRight.Subscribe([this] { OnClickedRewardShortcut(); });
    // This event comes from the game context, not the view. The `Setup` it leads to finds the
    // total stored by the one before, so the bar has a new stretch to run only if the trophies
    // have changed since.
    _subscriptions += _gameContext.OnResync.Subscribe([this] { OnResync(); });
}

void TrophyRoadController::OnBack() {
    _gameContext.menuAudioPlayer->MainClick();
    _uiContext.navigator->Back();
}

void TrophyRoadController::OnCollect(UniqueId rewardId) {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    // A second tap while the screen fades out finds the reward collected already.
    ActionOutcome collected = _gameContext.Actions().CollectTrophyRoadReward(rewardId);
    // A claim that did not go through makes no sound, and nothing is stored, reported or shown for
    // it.
    if (!collected.Done()) return;
    _gameContext.menuAudioPlayer->MainClick();

    Preferences& preferences = Service<Preferences>();
    // Stored before another screen is pushed, so that the id is in place when the road is next set
    // up.
    preferences.SetString(lastOppenedRewardIdKey, rewardId.ToString());
    preferences.Save();
    _gameContext.analytics->TrophyRoadRewardClaimed(rewardId, profile.TotalPlayerTrophies(),
                                                    profile.playerTrophies.MaxPlayerTrophies());
    // What the rule granted is shown. A chest is opened on its own: whatever else the reward holds is not.
    for (const Reward& reward : collected.granted)
        if (const auto* chest = std::get_if<ChestReward>(&reward)) return OpenChest(chest->chestId);
    // Reached only when no chest was granted. The outcome is not used again, so its rewards can be
    // moved out.
    ShowRewards(std::move(collected.granted));
}

// The chest's id travels in the state's parameters; this controller keeps no record of which chest
// it opened.
void TrophyRoadController::OpenChest(UniqueId chestId) {
    _uiContext.navigator->PushStateWithTransition(
        GameStateId::Chest, TransitionSeconds, std::make_shared<ChestState::Params>(chestId), nullptr, true);
}

void TrophyRoadController::ShowRewards(std::vector<Reward> rewards) {
    _uiContext.navigator->PushStateWithTransition(GameStateId::RewardsSummary, TransitionSeconds,
                                                  RewardsSummaryState::MakeParam(std::move(rewards)), nullptr,
                                                  true);
}

// Both arguments are localization keys, not finished text, and are looked up here. The click
// sounds here too, so callers must not play it themselves.
void TrophyRoadController::ShowInfo(std::string_view title, std::string_view message) {
    _gameContext.menuAudioPlayer->MainClick();
    _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateInfoPopUp(
        {.title = LocalizedText(title), .message = LocalizedText(message)}));
}

// The reward's id goes unused, as the same explanation is shown for each prize.
void TrophyRoadController::OnShowPrizeTip(UniqueId) {
    ShowInfo("trophy_road.prize_popup_title", "trophy_road.prize_popup_message");
}

void TrophyRoadController::OnShowLeagueTip() {
    ShowInfo("trophy_road.league_popup_title", "trophy_road.league_popup_message");
}

// The controller adds just the click sound to a shortcut; it neither moves the road nor changes
// the model.
void TrophyRoadController::OnClickedRewardShortcut() {
    _gameContext.menuAudioPlayer->MainClick();
}

}  // namespace velkor
