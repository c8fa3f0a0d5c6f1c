/*
 * Runs an online race for the player by reacting to events: StartGame builds the race around the
 * gameplay client, and the later steps hang on subscriptions to the race, its controller and the
 * connection. The local car's deck arrives as such an event and is kept, since the analytics and
 * the settlement draw on it. A finished race is settled in versus mode, reported and handed to the
 * podium. A dropped connection puts up a wait popup, and one given up ends in a timeout message.
 * The subscriptions are held together, so clearing them cuts this object off from further events.
 */
#include "screens/match/client_online_match.h"

#include "data/config_database.h"
#include "engine/scene/waits.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/profile/private_profile.h"
#include "race/match/race_outcome.h"
#include "screens/game/app_root.h"
#include "screens/game/view_cacher.h"
#include "screens/game/view_controller_factory.h"
#include "screens/match/match_support.h"
#include "screens/match/race_pause.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/wait_pop_up.h"
#include "screens/race/podium/podium_state.h"
#include "services/analytics/velkor_analytics.h"
#include "services/preferences/velkor_app_preferences.h"
#include "services/rating/velkor_rate_me.h"
#include "transport/net_time.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

ClientOnlineMatch::ClientOnlineMatch(UniqueId localPlayerId, std::shared_ptr<const TrackData> trackData,
                                     MatchConfig config, std::shared_ptr<GameplayClient> gameplayClient,
                                     ClientMatchDependencyInjection dependencies)
    : _localPlayerId(localPlayerId),
      _trackData(std::move(trackData)),
      _config(std::move(config)),
      _gameplayClient(std::move(gameplayClient)),
      _dependencies(std::move(dependencies)) {}

void ClientOnlineMatch::StartGame(UIContext& uiContext, GameContext& gameContext, LoadingHooks hooks) {
    // Both contexts are kept as plain pointers for the event handlers, so they must outlive the
    // match.
    _gameContext = &gameContext;
    _uiContext = &uiContext;
    gameContext.viewCacher->CacheHudViews();

    RaceSetup setup =
        RaceSetup::For(*gameContext.configDatabase, _trackData, _config, RaceRole::OnlineClient);
    setup.beforeLoading = std::move(hooks.beforeLoading);
    setup.afterLoading = std::move(hooks.afterLoading);
    // Stored before the race is created, so that StopGame can run the hook even when there is no
    // race to stop.
    _stopped = std::move(hooks.stopped);
    _race = OnlineRace::Start({_localPlayerId, gameContext.configDatabase, _gameplayClient, _dependencies,
                               RacePresentation(gameContext, uiContext), std::move(setup)});

    // A replay has no server that runs on without the player, so a popup may stop its clock. A
    // live race gets no such component.
    if (_dependencies.isReplay) {
        AGameController& race = _race->Controller();
        race.Owner().AddComponent<RacePause>(race, *uiContext.popUpManager);
    }
    _subscriptions +=
        _race->LocalCarAdded.Subscribe([this](const PlayerDeck& deck) { OnLocalCarAdded(deck); });
    _subscriptions += _race->RaceStarted.Subscribe([this] {
        if (_playerDeck) ReportMatchStart(*_gameContext, *_playerDeck, _config);
    });
    // The server is done with the match, so a connection lost now could only end in an error.
    _subscriptions += _race->Ended.Subscribe([this] {
        CloseWaitPopUp();
        _race->Disconnect();
    });
    _subscriptions +=
        _race->Controller().RaceEnded.Subscribe([this](const RaceOutcome& outcome) { EndRace(outcome); });
    WatchConnection();
}

// The subscriptions go first, so that nothing raised while the race is torn down can open a popup
// or the podium. The hook is taken out of its member before it runs, so a second call does not
// repeat it, and it comes before the null check because it is due even without a race.
void ClientOnlineMatch::StopGame() {
    _subscriptions.Clear();
    if (const auto stopped = std::exchange(_stopped, {})) stopped();
    if (!_race) return;
    _race->Disconnect();
    AbandonRace(_race->Controller());
    _race = nullptr;
}

// The connection

void ClientOnlineMatch::WatchConnection() {
    GameplayClient& client = *_gameplayClient;
    _subscriptions += client.OnDisconnectedHandler.Subscribe([this] {
        // A further drop while the popup is still up must not stack a second one.
        if (_waitPopUp) return;
        _waitPopUp = _gameContext->factory->CreateWaitPopUp({.blinkFrequency = 2.0f});
        _uiContext->popUpManager->ShowPopUp(_waitPopUp);
    });
    _subscriptions += client.OnReconnectedHandler.Subscribe([this] { CloseWaitPopUp(); });
    _subscriptions += client.OnUnableToReconnectHandler.Subscribe([this](int) { OnConnectionGivenUp(); });
    _subscriptions += client.OnErrorHandler.Subscribe([this](int) { OnConnectionGivenUp(); });
}

void ClientOnlineMatch::CloseWaitPopUp() {
    // The member is emptied before the popup closes, so a call with nothing shown does nothing,
    // and the next disconnection can show a new popup.
    if (const auto popUp = std::exchange(_waitPopUp, nullptr)) _uiContext->popUpManager->Close(*popUp);
}

void ClientOnlineMatch::OnConnectionGivenUp() {
    // Nothing more is to come of this race: no rewards, no podium and no second message.
    _subscriptions.Clear();
    CloseWaitPopUp();
    ShowTimeoutPopUp();
    SendMatchDisconnectedEvent();
}

void ClientOnlineMatch::ShowTimeoutPopUp() {
    GameContext& game = *_gameContext;
    const InfoPopUpModel timeout{.title = LocalizedText(LocalizationKeys::TimeoutTitle),
                                 .message = "408\n" + LocalizedText(LocalizationKeys::TimeoutMessage),
                                 .displayClose = false};
    // The callback holds the game context and not this match, so it does not depend on the match
    // still being there when the player answers.
    _uiContext->popUpManager->ShowPopUp(
        game.factory->CreateInfoPopUp(timeout, [&game] { game.app->LoadMenu({}); }));
}

void ClientOnlineMatch::SendMatchDisconnectedEvent() {
    // Before the server has announced the car there is no deck to report, and the event is
    // dropped.
    if (!_playerDeck) return;
    const GameContext& game = *_gameContext;
    game.analytics->MatchDisconnected(*_playerDeck, game.preferences->SelectedControl(), _config.matchId,
                                      _config.gameMode, game.privateProfile->RaceCount());
}

// Fees and rewards

void ClientOnlineMatch::OnLocalCarAdded(const PlayerDeck& deck) {
    // A copy, kept for later: while it is missing, the local car has not joined.
    _playerDeck = deck;
    // The car that the match took, as the backend remembered it at matching, whichever is active now.
    if (_config.gameMode == GameMode::Versus)
        _gameContext->Actions().ChargeRaceFee(_config.matchId, deck.Car()->GetUniqueId(), Tour());
}

void ClientOnlineMatch::EndRace(const RaceOutcome& outcome) {
    const GameContext& game = *_gameContext;
    const PrivateProfile& profile = *game.privateProfile;
    const auto podium = PodiumOf(outcome, _config, _trackData->id);
    if (_config.gameMode == GameMode::Versus) ApplyRaceEndToPrivateProfile(outcome, *podium);

    const RaceOutcome::Racer* racer = outcome.Find(_race->LocalClientId());
    if (racer && _playerDeck) {
        // The total is the count before the race plus the change: 120 and 12 give 132. After a
        // settlement the profile already holds the reward, so adding to its count would give 144;
        // it serves where no settlement has noted the count before. This is why the settlement has
        // to come first.
        game.analytics->MatchFinish(
            *_playerDeck, _config, *game.configDatabase,
            podium->trophiesBefore.value_or(profile.GetActiveCarTrophies()) + podium->trophies,
            profile.RaceCount(), game.preferences->SelectedControl(), NetTime::Rtt(),
            _race->Controller().RaceAnalyticsData());
        game.rateMe->OnRaceFinished(racer->position);
    }
    PushPodium(*_uiContext, _race->Controller(), podium);
}

void ClientOnlineMatch::ApplyRaceEndToPrivateProfile(const RaceOutcome& outcome,
                                                     PodiumStateParam& podium) const {
    GameContext& game = *_gameContext;
    const PrivateProfile& profile = *game.privateProfile;
    // The settlement grants the rewards at once: the podium counts the trophies from the active car's as the
    // race found them, and home counts everything up from what the player saw before.
    podium.trophiesBefore = profile.GetActiveCarTrophies();
    podium.tourBefore = profile.GetActiveCarTour();
    // Read before the settlement changes the record.
    const int reach = ProgressRules::TrophyRoadReach(profile.Record(), *game.configDatabase);
    // A car that never joined has no part in the race, and paid nothing to take back.
    const UniqueId carId = _playerDeck ? _playerDeck->Car()->GetUniqueId() : UniqueId{};
    std::optional<RaceSettlement> settled = game.Actions().SettleRace(
        outcome, _race->LocalClientId(),
        {.matchId = _config.matchId, .tourId = _config.tourId, .trackId = _trackData->id, .carId = carId});
    // Without a settlement the podium keeps its starting trophies and tour but gets no rewards,
    // and home is given nothing to count up.
    if (!settled) return;
    game.app->CountUp().Keep(game.privateProfile,
                             {.won = std::move(settled->countUp), .trophyRoadReach = reach});
    podium.trophies = settled->trophies;
    podium.prize = settled->prize;
    podium.gachaId = settled->chestId;
    // The sign decides: 1 is a promotion, -1 a demotion, and 0 sets neither.
    podium.isPromotion = settled->tourChange > 0;
    podium.isDemotion = settled->tourChange < 0;
}

const TourData& ClientOnlineMatch::Tour() const {
    return *_gameContext->configDatabase->Tours()[_config.tourId];
}

}  // namespace velkor
