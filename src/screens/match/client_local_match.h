#pragma once

#include <memory>

#include "data/match/match_profile.h"
#include "race/controllers/game_controller.h"
#include "screens/match/match_client.h"

namespace velkor {

/// A race that runs on this machine alone: a time trial, a tutorial, or one against local bots.
class ClientLocalMatch final : public IMatchClient {
public:
    /// The profiles are by spawn slot; only the bots among them race.
    ClientLocalMatch(PlayerDeck localPlayerDeck, std::shared_ptr<const TrackData> trackData,
                     MatchConfig config, OrderedMap<int, MatchProfile> matchProfiles = {},
                     int localPlayerSpawnSlot = 0);

    void StartGame(UIContext& uiContext, GameContext& gameContext, LoadingHooks hooks) override;
    void StopGame() override;
    bool IsRunning() const override;

    /// Null once the race has been released.
    AGameController* GameController() const { return _gameController.Get(); }

    /// A tutorial race is over.
    Event<> MatchFinished;

private:
    ClientId GenerateClientId() { return _clientIdSequence++; }
    void UseAbility(ClientId owner, int slot, Vector3 position);

    Routine GameLoop();
    void SendReady();
    void AddBots();
    Routine Ending(RaceOutcome outcome);
    void UpdateBestTime(const RaceOutcome& outcome) const;
    void EndRace(const RaceOutcome& outcome);
    void FinishIntro();
    std::optional<UniqueId> FinishFirstRace();

    PlayerDeck _localPlayerDeck;
    std::shared_ptr<const TrackData> _trackData;
    MatchConfig _config;
    OrderedMap<int, MatchProfile> _matchProfiles;
    int _localPlayerSpawnSlot;
    GameContext* _gameContext = nullptr;
    UIContext* _uiContext = nullptr;

    Ref<AGameController> _gameController;
    Subscription _ended;
    std::function<void()> _stopped;  ///< the loading hook
    ClientId _clientIdSequence = 11;
    ClientId _localPlayerClientId = 0;
    bool _isIntroFinished = false;
};

}  // namespace velkor
