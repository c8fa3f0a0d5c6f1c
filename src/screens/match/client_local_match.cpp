/*
 * Runs a race without a server: StartGame builds and wires the controller, and this class hands it
 * the cars, the start, the ability uses and the bots' emojis. After loading come a track preview,
 * the cars and the countdown, then the race and a short delay before its result is handled. The
 * intro tutorial then just reports that it is finished, a time trial releases the race, and other
 * races go on to the podium. StopGame can end the run early.
 */
#include "screens/match/client_local_match.h"

#include "data/config_database.h"
#include "data/progression/tutorial_constants.h"
#include "engine/scene/waits.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "net/client/client_match_dependencies.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/controllers/game_controller_factory.h"
#include "race/controllers/race_features.h"
#include "race/match/race_outcome.h"
#include "screens/game/game_context.h"
#include "screens/game/view_cacher.h"
#include "screens/match/match_support.h"
#include "screens/match/race_pause.h"
#include "screens/race/podium/podium_state.h"
#include "screens/race/tutorial/tutorial_game_controller.h"
#include "services/analytics/velkor_analytics.h"
#include "services/rating/velkor_rate_me.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

// Seconds.
constexpr float ShortCountdownTime = MatchConfig::CountdownDisplayTime + 1.0f;
constexpr float EndDelay = 0.2f;

}  // namespace

ClientLocalMatch::ClientLocalMatch(PlayerDeck localPlayerDeck, std::shared_ptr<const TrackData> trackData,
                                   MatchConfig config, OrderedMap<int, MatchProfile> matchProfiles,
                                   int localPlayerSpawnSlot)
    : _localPlayerDeck(std::move(localPlayerDeck)),
      _trackData(std::move(trackData)),
      _config(std::move(config)),
      _matchProfiles(std::move(matchProfiles)),
      _localPlayerSpawnSlot(localPlayerSpawnSlot) {}

void ClientLocalMatch::StartGame(UIContext& uiContext, GameContext& gameContext, LoadingHooks hooks) {
    _gameContext = &gameContext;
    _uiContext = &uiContext;
    // Ids count up from 11, so on the first start the player gets 11 and two bots would get 12 and
    // 13. Ability uses draw from the same sequence.
    _localPlayerClientId = GenerateClientId();
    const GameControllerFactory factory(TutorialGameController::MakerFor(*uiContext.navigator));
    AGameController& race = factory.Create(_config.gameMode, _config.matchId, false);
    _gameController = race;
    // For a controller that is not a tutorial the cast yields null and this step is skipped.
    if (auto* tutorial = dynamic_cast<TutorialGameController*>(&race)) {
        tutorial->SetTutorial(gameContext.analytics);
        tutorial->OnIntroFinished.Connect([this] { FinishIntro(); });
    }
    gameContext.viewCacher->CacheHudViews();

    const ClientMatchDependencyInjection dependencies;
    ClientRaceDependencies presentation = RacePresentation(gameContext, uiContext);
    presentation.inputHandlerFactory = dependencies.inputHandlerFactory;
    race.SetClientOnlyDependencies(presentation);
    race.SetupSimulationDependencies(dependencies);

    RaceSetup setup = RaceSetup::For(*gameContext.configDatabase, _trackData, _config, RaceRole::Offline);
    // The loading hooks have to be in the setup before race.Setup takes it; the stopped hook is
    // kept here for StopGame.
    setup.beforeLoading = std::move(hooks.beforeLoading);
    setup.afterLoading = std::move(hooks.afterLoading);
    _stopped = std::move(hooks.stopped);
    race.Setup(std::move(setup));
    race.StartRoutine(GameLoop());
    // Ending takes the outcome by value, since it waits before its last use and the event's
    // reference may be gone by then.
    _ended = race.RaceEnded.Subscribe(
        [this, &race](const RaceOutcome& outcome) { race.StartRoutine(Ending(outcome)); });
    race.Owner().AddComponent<RacePause>(race, *uiContext.popUpManager);

    // Null when this race has no abilities, and then nothing is wired. The player's handler
    // expects that player's car to be in the race state, so SendReady must have added it before a
    // press arrives.
    if (IAbilityRace* abilities = race.AbilityRace()) {
        abilities->OnPlayerPressAbility([this, &race](int slot) {
            UseAbility(_localPlayerClientId, slot,
                       race.CurrentState().FindCar(_localPlayerClientId)->state->position);
        });
        race.OnBotUseAbility([this, &race](ClientId bot, int slot) {
            UseAbility(bot, slot, race.AllCars().at(bot)->Body().GroundPosition());
        });
    }
    // With no server to relay it, a bot's emoji goes straight to the receiving side. The two
    // arguments change places on the way.
    if (IEmojiRace* emoji = race.EmojiRace())
        race.OnBotSendEmoji(
            [emoji](ClientId bot, int emojiId) { emoji->OnReceiveEmojiClient(emojiId, bot); });
}

void ClientLocalMatch::StopGame() {
    // Unsubscribed first, so that an outcome raised while the race is abandoned cannot start
    // Ending.
    _ended.Reset();
    // The member is emptied before the call, so the hook runs once even if it leads back here or
    // StopGame is called again.
    if (const auto stopped = std::exchange(_stopped, {})) stopped();
    if (_gameController) AbandonRace(*_gameController);
    _gameController = nullptr;
}

bool ClientLocalMatch::IsRunning() const {
    // False before StartGame and after a stop, as well as while the race is Ready or over.
    if (!_gameController) return false;
    const RaceState& state = _gameController->CurrentState();
    return state.currentState != RaceState::State::Ready && !state.IsOver();
}

// Plays the part of the server's message: the use gets a fresh id and the current net time. It
// needs a race with abilities, which holds because the handlers are wired only for those.
void ClientLocalMatch::UseAbility(ClientId owner, int slot, Vector3 position) {
    _gameController->AbilityRace()->OnReceiveUseAbility(slot, GenerateClientId(), NetTime::Time(), owner,
                                                        position);
}

Routine ClientLocalMatch::GameLoop() {
    // A time trial skips the track preview and goes straight to its car and countdown.
    if (_config.gameMode != GameMode::TimeTrial) co_await Seconds(MatchConfig::TrackPreviewTime);
    SendReady();
}

Routine ClientLocalMatch::Ending(RaceOutcome outcome) {
    // Stored before the delay, so leaving during those 0.2 s does not lose the time.
    if (_config.gameMode == GameMode::TimeTrial) UpdateBestTime(outcome);
    co_await Seconds(EndDelay);
    if (_config.matchId == TutorialConstants::IntroRaceTutorialMatchId) {
        FinishIntro();
    } else {
        EndRace(outcome);
    }
}

/// The last tip ends the intro, or else the clock does: it stops the cars, which then never reach that tip.
void ClientLocalMatch::FinishIntro() {
    // The first caller flips the flag and raises the event; a later one finds it set and does
    // nothing. The flag is not reset, so one match object reports its intro once.
    if (!std::exchange(_isIntroFinished, true)) MatchFinished();
}

void ClientLocalMatch::SendReady() {
    const PrivateProfile& profile = *_gameContext->privateProfile;
    const DriverInfo player{profile.publicId, profile.Name(), profile.FlagId(), profile.ProfileImageId(),
                            _localPlayerDeck};
    _gameController->AddLocalPlayerCar(_localPlayerClientId, player, _localPlayerSpawnSlot, 0.0f);
    // Bots join before the countdown starts. Time trials and single-player tracks get none, even
    // if profiles were passed in.
    if (_config.gameMode != GameMode::TimeTrial && !_trackData->isSinglePlayer) AddBots();

    // Runs from the countdown, so the match start is reported when the race starts, not when the
    // cars are added.
    const auto startRace = [this] {
        _gameController->StartRace();
        ReportMatchStart(*_gameContext, _localPlayerDeck, _config);
    };
    _gameController->StartCountDownClient(startRace, _config.gameMode == GameMode::Versus
                                                         ? MatchConfig::TotalCountdownTime
                                                         : ShortCountdownTime);
}

void ClientLocalMatch::AddBots() {
    const auto behaviour = DynamicBotBehaviourConfig::Offline();
    for (const auto& [slot, profile] : _matchProfiles) {
        // Skips people, the local player among them, whose car SendReady has already added. A bot
        // keeps the map's key as its spawn slot.
        if (!profile.isBot) continue;
        _gameController->AddBotCar(GenerateClientId(),
                                   DriverInfo::From(profile, *_gameContext->configDatabase), slot, behaviour,
                                   BotProfileConfig::Standard("defaultOffline"));
    }
}

void ClientLocalMatch::UpdateBestTime(const RaceOutcome& outcome) const {
    const RaceOutcome::Racer* racer = outcome.Find(_localPlayerClientId);
    const std::optional<float> best = racer ? racer->BestLap() : std::nullopt;
    // No entry for the player, or no best lap, leaves the record alone.
    if (!best) return;

    const PrivateProfile& profile = *_gameContext->privateProfile;
    // A record of 0 or less counts as none. With 42.5 stored, a lap of 42.5 changes nothing and
    // 42.3 replaces it.
    if (const float record = profile.GetBestTime(_trackData->id); record > 0.0f && record <= *best) return;
    _gameContext->Actions().SetBestTime(_trackData->id, _localPlayerDeck.Car()->Data()->id, *best);
}

void ClientLocalMatch::EndRace(const RaceOutcome& outcome) {
    const auto podium = PodiumOf(outcome, _config, _trackData->id);
    podium->isTutorial = _config.matchId == TutorialConstants::FirstRaceTutorialMatchId;
    // The chest has to be known before the podium is pushed below, and finding it also reports the
    // tutorial as finished.
    if (podium->isTutorial) podium->gachaId = FinishFirstRace();

    // A time trial has no podium, so the race is released here.
    if (_config.gameMode == GameMode::TimeTrial) {
        _gameController->Release();
    } else {
        PushPodium(*_uiContext, *_gameController, podium);
    }
}

/// Gives the chest that it pays, if the catalogue has one.
std::optional<UniqueId> ClientLocalMatch::FinishFirstRace() {
    GameContext& game = *_gameContext;
    // Read while the controller still holds the race, before the podium takes over.
    game.analytics->TutorialMatchFinish(_config.matchId, _gameController->RaceAnalyticsData());
    game.rateMe->OnTutorialRaceFinished();
    // The first race's step pays as it hears of this, and the record counts the race as it pays it.
    MatchFinished();

    // The first chest of the tutorial type wins; without one the podium gets no chest id.
    for (const auto& [chestId, gacha] : game.configDatabase->GetGachaRewards()) {
        if (gacha.type == GachaType::Tutorial) return chestId;
    }
    return std::nullopt;
}

}  // namespace velkor
