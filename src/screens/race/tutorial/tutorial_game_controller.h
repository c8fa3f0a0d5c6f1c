#pragma once

#include "race/controllers/contest_game_controller.h"
#include "race/controllers/game_controller_factory.h"
#include "screens/race/tutorial/game_speed.h"

namespace velkor {

class HudTutorialController;
class IFTUEGameplayAnalytics;
class Navigator;
class SecondRaceTutorial;
class Tutorial;

/// An offline race with a coach. The match id chooses the script: the intro race's, the first real race's, or
/// none.
class TutorialGameController final : public AContestGameController {
public:
    /// For the `GameControllerFactory` of a client whose HUD comes up through this navigator.
    static GameControllerFactory::Maker MakerFor(Navigator& navigator);

    explicit TutorialGameController(Navigator& navigator);

    /// Before `Setup`.
    void SetTutorial(std::shared_ptr<IFTUEGameplayAnalytics> analytics) { _analytics = std::move(analytics); }

    void StartCountDownClient(std::function<void()> onEnd, float seconds) override;
    /// A tutorial runs on the player's machine alone, where its countdown is the client's.
    void StartCountDownServer(std::function<void()> onEnd, float seconds) override {
        StartCountDownClient(std::move(onEnd), seconds);
    }
    void SyncRaceState(const RaceState& state) override { CatchUpWith(state); }
    // The tutorial's bots only drive.
    void OnBotSendEmoji(std::function<void(ClientId, int)>) override {}
    void OnBotUseAbility(std::function<void(ClientId, int)>) override {}

    /// Slows every car down, or speeds it up again, over so many real seconds. 1 is normal.
    void SetGameSpeed(float targetTimeScale, float transitionTime);

    /// The intro race is not driven to its end: this is raised after its last tip.
    Event<> OnIntroFinished;

private:
    bool IsIntroRace() const;
    bool HasMatchFinish() const;

    void InitClientAssets() override;
    void SetupHud() override;
    void SetupTutorial();
    std::span<const AbilityData::Item> RaceAbilities(const PlayerDeck& deck) const override;
    void ConfigureLocalDependencies() override;
    void OnStaticCollisionEnter();

    Routine CountDown(std::function<void()> onEnd, float seconds);
    Routine Welcome();
    void ShowTutorialHud();
    void PlayCountdownShot(int count);
    Routine ChangeSpeed(float begin, float target, float seconds);

    /// A coach's message has all but stopped the cars: the race's clocks wait for it too.
    bool IsHeld() const { return _gameSpeed <= GameSpeed::Choosing; }
    float RaceClockStep() const override;
    void OnFixedStep() override;
    void UpdateRanks();
    void Lapped(RaceCarState& car) override;
    void UpdateLocalPlayerLapInfo(const RaceCarState& car, bool silent) override;
    void OnLocalPlayerFinished();

    Navigator& _navigator;
    std::shared_ptr<IFTUEGameplayAnalytics> _analytics;
    std::shared_ptr<HudTutorialController> _hudTutorial;
    Ref<Tutorial> _tutorial;
    Ref<SecondRaceTutorial> _secondTutorial;
    Subscription _introFinished;
    RoutineHandle _speedChange;
    float _prevTimeScale = 1.0f;      ///< the target of the last change
    float _gameSpeed = 1.0f;          ///< the cars' time multiplier now
    double _lastCollisionTime = 0.0;  ///< of the last wall hit that counted
};

}  // namespace velkor
