#pragma once

#include <memory>
#include <optional>

#include "net/client/online_race.h"
#include "screens/match/match_client.h"

namespace velkor {

class IViewController;
struct PodiumStateParam;
struct RaceOutcome;
struct TourData;

/// An online race on screen: it tells of a failing connection, pays the rewards and leads to the podium.
class ClientOnlineMatch final : public IMatchClient {
public:
    /// The gameplay client has just joined.
    ClientOnlineMatch(UniqueId localPlayerId, std::shared_ptr<const TrackData> trackData, MatchConfig config,
                      std::shared_ptr<GameplayClient> gameplayClient,
                      ClientMatchDependencyInjection dependencies);

    void StartGame(UIContext& uiContext, GameContext& gameContext, LoadingHooks hooks) override;
    void StopGame() override;
    bool IsRunning() const override { return _race && !_race->FinalState(); }

    /// Null once the race has been released.
    OnlineRace* Race() const { return _race.Get(); }

private:
    struct LocalizationKeys {
        static constexpr const char* TimeoutTitle = "error.timeout_title";
        static constexpr const char* TimeoutMessage = "error.timeout_message";
    };

    void WatchConnection();
    void CloseWaitPopUp();
    void OnConnectionGivenUp();
    void ShowTimeoutPopUp();
    void SendMatchDisconnectedEvent();

    void OnLocalCarAdded(const PlayerDeck& deck);
    void EndRace(const RaceOutcome& outcome);
    void ApplyRaceEndToPrivateProfile(const RaceOutcome& outcome, PodiumStateParam& podium) const;
    const TourData& Tour() const;

    UniqueId _localPlayerId;
    std::shared_ptr<const TrackData> _trackData;
    MatchConfig _config;
    std::shared_ptr<GameplayClient> _gameplayClient;
    ClientMatchDependencyInjection _dependencies;
    GameContext* _gameContext = nullptr;
    UIContext* _uiContext = nullptr;

    Ref<OnlineRace> _race;
    std::optional<PlayerDeck> _playerDeck;  ///< as the server has announced it
    std::shared_ptr<IViewController> _waitPopUp;
    std::function<void()> _stopped;  ///< the loading hook
    Subscriptions _subscriptions;
};

}  // namespace velkor
