/*
 * Runs a race under a coach's script, which the match id picks in SetupTutorial. The script asks
 * for slow motion through SetGameSpeed, whose routine writes _gameSpeed and the cars' multipliers;
 * the fixed step then reads _gameSpeed to pace the clocks and to freeze physics and energy while a
 * message is held. CountDown plays the welcome, then the lights, and hands over through onEnd.
 * SetupHud must come before SetupTutorial, since the scripts are built with _hudTutorial.
 */
#include "screens/race/tutorial/tutorial_game_controller.h"

#include "data/game_state_id.h"
#include "data/progression/tutorial_constants.h"
#include "data/race/track_data.h"
#include "engine/io/preferences.h"
#include "engine/scene/waits.h"
#include "race/bots/arcade_bot_handler.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/presentation/camera_shots.h"
#include "screens/game/game_state.h"
#include "screens/race/tutorial/hud_tutorial_controller.h"
#include "screens/race/tutorial/second_race_tutorial.h"
#include "screens/race/tutorial/tutorial.h"
#include "services/analytics/velkor_analytics.h"
#include "track/track_controller.h"

namespace velkor {
namespace {

constexpr float WelcomeDelaySeconds = 2.0f;
constexpr float CarsPreviewShotSeconds = 10.0f;
constexpr double WallHitCooldownSeconds = 1.0;
constexpr int LastCurveWithCrashReports = 2;
constexpr float CoolDownLapThrust = 0.5f;

}  // namespace

// The maker keeps a reference to the navigator, not a copy, so the navigator must outlive the
// maker and the controllers that it makes.
GameControllerFactory::Maker TutorialGameController::MakerFor(Navigator& navigator) {
    return [&navigator](SceneObject& object) -> AGameController& {
        return object.AddComponent<TutorialGameController>(navigator);
    };
}

// Begins with a NullVelkorAnalytics, so calls on _analytics need no null test even if SetTutorial
// has not been called.
TutorialGameController::TutorialGameController(Navigator& navigator)
    : _navigator(navigator), _analytics(std::make_shared<NullVelkorAnalytics>()) {}

bool TutorialGameController::IsIntroRace() const {
    return Config().matchId == TutorialConstants::IntroRaceTutorialMatchId;
}

bool TutorialGameController::HasMatchFinish() const {
    return Config().matchId == TutorialConstants::FirstRaceTutorialMatchId;
}

// Set-up

void TutorialGameController::InitClientAssets() {
    AContestGameController::InitClientAssets();
    SetupTutorial();
    StartTrackPreviewSequenceLoop();
}

void TutorialGameController::SetupHud() {
    AContestGameController::SetupHud();
    // The cast is to a reference, so a state that is not an AGameState throws std::bad_cast here
    // instead of yielding a null.
    const auto& state = dynamic_cast<AGameState&>(_navigator.PeekState(GameStateId::HudVersusState));
    _hudTutorial = state.FindController<HudTutorialController>();
    // Outlasts the rest of the HUD: the player may cross the line while the last tip shows.
    _introFinished = _hudTutorial->OnIntroFinished.Subscribe([this] { OnIntroFinished(); });
}

void TutorialGameController::SetupTutorial() {
    const BuiltTrack& track = _trackController->Geometry();
    const auto setGameSpeed = [this](float speed, float transition) { SetGameSpeed(speed, transition); };
    if (HasMatchFinish()) {
        _analytics->TutorialSecondRaceLoad();
        _secondTutorial =
            Owner().CreateChild("Tutorial").AddComponent<SecondRaceTutorial>(track, _hudTutorial);
        _secondTutorial->SetupSecondTutorial(_hud.versus);
        _secondTutorial->EventSetGameSpeed.Connect(setGameSpeed);
    } else if (IsIntroRace()) {
        _analytics->TutorialStart();
        _tutorial = Owner().CreateChild("Tutorial").AddComponent<Tutorial>(track, _hudTutorial);
        _tutorial->SetupFirstTutorial(_hud.input, *_hud.versus);
        _tutorial->EventSetGameSpeed.Connect(setGameSpeed);
        _hud.common->SetTutorialHud(false);
    }
}

std::span<const AbilityData::Item> TutorialGameController::RaceAbilities(const PlayerDeck& deck) const {
    const std::span<const AbilityData::Item> abilities = deck.Abilities();
    return abilities.size() > 2 && (IsIntroRace() || HasMatchFinish()) ? abilities.first(1) : abilities;
}

void TutorialGameController::ConfigureLocalDependencies() {
    AContestGameController::ConfigureLocalDependencies();
    // The ability buttons start hidden in every tutorial race; the energy bar shows in the first
    // real race alone.
    _hud.versus->SetAbilitiesState(false, HasMatchFinish());
    // After the HUD has taken the car, which sets its brakes by the player's progress.
    ACarInputHandler* handler = FindInputHandler(*_localPlayer.id);
    // _tutorial is set in the intro race alone, so wall hits are listened for only there.
    // OnStaticCollisionEnter relies on that and uses _tutorial without a test.
    if (!_tutorial || !handler) return;
    _tutorial->LocalPlayerSpawned(*handler);
    _localPlayer.car->LogicCache().OnStaticCollisionEnter.Connect(
        [this](const CollisionInfo&) { OnStaticCollisionEnter(); });
}

void TutorialGameController::OnStaticCollisionEnter() {
    // A hit within the cooldown is dropped and does not restart it: of hits at 10.0, 10.6 and 11.2
    // s, the first and the third count.
    if (Time::Now() - _lastCollisionTime <= WallHitCooldownSeconds) return;
    // Hits count while CurveCount() is 0, 1 or 2. From 3 on, neither the report nor wallsHit
    // moves.
    if (_tutorial->CurveCount() > LastCurveWithCrashReports) return;
    _analytics->TutorialCrashed(_tutorial->CurveCount());
    ++_tutorial->wallsHit;
    _lastCollisionTime = Time::Now();
}

// The countdown

void TutorialGameController::StartCountDownClient(std::function<void()> onEnd, float seconds) {
    _state.currentState = State::Countdown;
    StartRoutine(CountDown(std::move(onEnd), seconds));
}

Routine TutorialGameController::CountDown(std::function<void()> onEnd, float seconds) {
    co_await WaitFromLoad(WelcomeDelaySeconds);
    // The race may be left during the wait, and what follows uses the HUD and the scene, so a
    // doomed owner ends the routine here.
    if (Owner().IsDoomed()) co_return;
    co_await Welcome();

    _hud.common->Show();
    _hud.input->Show();
    if (!HasMatchFinish()) _hud.common->SetTutorialHud(false);
    _hud.common->SetCountdownHud(false);
    _hud.common->StartCountDown(seconds, false);
    Scene().StartLights(seconds);
    // A shot plays when the time left, rounded up, meets count, which then steps down so that the
    // next frames do not repeat it. With a count of 3 and 5 seconds to go, nothing plays until
    // left is 3 or less; the shot for 2 follows once left reaches 2.
    int count = FloorToInt(MatchConfig::CountdownDisplayTime);
    for (float left = seconds; left > 0.0f;) {
        left -= Time::Delta();
        if (count == CeilToInt(left)) PlayCountdownShot(count--);
        co_await NextFrame();
        if (Owner().IsDoomed()) co_return;
    }

    if (HasMatchFinish()) {
        _hud.common->SetRaceHud(false);
    } else {
        _hud.common->ShowMinimap();
    }
    _hud.versus->Show();
    _hud.versus->StartFilterPosList();
    Scene().PlayTrackMusic();
    // onEnd may be empty, and calling an empty std::function throws.
    if (onEnd) onEnd();
}

// The race's own screen, with the coach's overlay alone on it.
void TutorialGameController::ShowTutorialHud() {
    Screens().ShowHud();
    _hud.input->Hide();
    _hud.common->Hide();
    _hud.versus->Hide();
}

// CountDown awaits this, so the lights do not start until the welcome tip has ended, which is
// polled once a frame. A match with neither script's id takes the second greeting, as the first
// real race does.
Routine TutorialGameController::Welcome() {
    Camera().StartPreviewSequence(CameraShots::CarFront(*_trackController, 0), CarsPreviewShotSeconds, true);
    ShowTutorialHud();
    if (IsIntroRace()) {
        _hudTutorial->ShowWelcomeMessage();
    } else {
        _hudTutorial->ShowRaceCoachAfterName();
    }
    while (!_hudTutorial->WelcomeTipEnded()) co_await NextFrame();
}

void TutorialGameController::PlayCountdownShot(int count) {
    // At 1 the preview sequence is stopped, so that it does not run on into the race; other counts
    // play a shot for the player's spawn slot.
    if (count == 1) {
        Camera().StopPreviewSequence();
        Camera().TrackSceneLoaded();
    } else {
        CameraShots::PlayCountdown(Camera(), *_trackController, _localPlayer.spawnSlot, count);
    }
}

// Slow motion

void TutorialGameController::SetGameSpeed(float targetTimeScale, float transitionTime) {
    // A slower change that ended after this one would have the last word.
    _speedChange.Stop();
    _speedChange = StartRoutine(ChangeSpeed(_prevTimeScale, targetTimeScale, transitionTime));
    _prevTimeScale = targetTimeScale;
}

Routine TutorialGameController::ChangeSpeed(float begin, float target, float seconds) {
    // The clock's factor and the cars' multipliers are set together, so lap times stay in step
    // with the motion.
    const auto apply = [this](float factor) {
        _gameSpeed = factor;
        for (const auto& [id, car] : AllCars()) car->deltaTimeMultiplier = factor;
    };
    // Timed by the unscaled delta, so the change lasts the real seconds asked for. Going from 1 to
    // 0.2 over 0.5 s, the factor is 0.6 after 0.25 s.
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += Time::UnscaledDelta()) {
        apply(Lerp(begin, target, elapsed / seconds));
        co_await NextFrame();
    }
    // The loop ends without applying the target, so it is set exactly here. A transition of zero
    // skips the loop, and with it the division by seconds, and takes effect at once.
    apply(target);
}

// The step

// The clocks run as slowly as the cars: a lap's time is the time that it was driven in. Held, they stand,
// lest the last digits creep on under the message.
float TutorialGameController::RaceClockStep() const {
    // At a _gameSpeed of 0.5, each fixed step moves the clocks on by half of Time::FixedStep.
    return IsHeld() ? 0.0f : Time::FixedStep * _gameSpeed;
}

void TutorialGameController::OnFixedStep() {
    if (!BeginStep()) return;
    // Held, the cars stand as they are. Stepped by a hundredth of a step, a car on the grass, which brakes
    // it hard, would still lose its speed for as long as the player reads.
    if (!IsHeld()) {
        UpdateCarPhysics();
        SolveDynamicCollisions();
    }
    if (!IsTrackingProgress()) return;
    UpdateRaceProgress();
    UpdateRanks();
    // Held, the bar waits with the cars, which would otherwise hold their drift or their slipstream and earn
    // by it for as long as the player reads.
    UpdateAbilities(IsHeld() ? 0.0f : Time::FixedStep);
}

void TutorialGameController::UpdateRanks() {
    OrderStandings();
    for (size_t index = 0; index < _standings.Order().size(); ++index) {
        RaceCarState& car = *_standings.Order()[index];
        // Finished cars too: one that overtakes on the line would otherwise share its rank.
        car.rank = static_cast<int>(index) + 1;
        // Below come the driving factors, which a finished car, or one that FindCar does not find,
        // goes without.
        if (car.finished || !FindCar(car.clientId)) continue;
        CalculateRubberbandFactor(index);
        if (_state.currentState == State::InRace) CalculateAndSetSlipstreamingFactor(index);
    }
}

void TutorialGameController::Lapped(RaceCarState& car) {
    // A crossing that CountLap refuses leaves the placement, the analytics and the HUD untouched.
    if (!CountLap(car)) return;
    const bool local = IsLocalPlayer(car.clientId);
    if (local && HasMatchFinish() && car.lap == 1) _analytics->TutorialSecondRaceFirstLap(car.lastLapTime);
    if (car.finished) _raceAnalytics.cars.at(car.clientId).finalPlacement = car.rank;
    if (HasMatchFinish()) FinishRaceIfAllFinished();
    RecordLapAnalytics(car);
    if (local && IsIntroRace()) _analytics->TutorialMatchFinish(Config().matchId, _raceAnalytics);
    UpdateLocalPlayerLapInfo(car, false);
}

void TutorialGameController::UpdateLocalPlayerLapInfo(const RaceCarState& car, bool silent) {
    if (!IsLocalPlayer(car.clientId)) return;
    // The result of ShowLapTimes decides whether the lap is stored. The key ends in the scene's
    // name, so each track scene keeps its own time.
    if (ShowLapTimes(car))
        Service<Preferences>().SetFloat("bestLapTime" + _setup.track->sceneName, car.lastLapTime);
    ShowLapNumber(car, silent);
    if (!car.finished) return;
    _raceAnalytics.raceQualityData.finalPlacementClient = car.rank;
    OnLocalPlayerFinished();
}

void TutorialGameController::OnLocalPlayerFinished() {
    SceneObject& car = _localPlayer.car->Owner();
    // The bot handler added below doubles as the mark that this has run, so a second call does
    // nothing.
    if (car.GetComponent<ArcadeBotHandler>()) return;

    Screens().DismissAllPopUps();
    // The player's input is cut before the bot is added, so that the two do not drive the car
    // together.
    DisableInputHandler(*_localPlayer.id);
    auto& bot = car.AddComponent<ArcadeBotHandler>();
    bot.Setup(std::make_shared<BotBehaviourConfig>(CoolDownLapThrust, 1.0f, 1.0f));
    bot.enabled = true;
    Camera().SetRaceOver();
    _hud.input->Hide();
    CleanHud();

    // Without a match finish the music plays on and no finish screen opens, as the coach may still
    // have a tip to show.
    if (!HasMatchFinish()) return;
    Scene().StopTrackMusic();
    Screens().ShowRaceFinished();
    StartRaceEndCamera();
}

}  // namespace velkor
