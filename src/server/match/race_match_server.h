#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <set>

#include "engine/allocation/memory_arena.h"
#include "engine/core/routine.h"
#include "net/messages/gameplay_messages.h"
#include "race/controllers/game_controller.h"
#include "server/match/input_allowance.h"
#include "server/match/match_reports.h"
#include "transport/network_connection.h"
#include "transport/network_writer.h"

namespace velkor {

/// One match on the server: its seats, its race, and the relay between the racers.
class RaceMatchServer {
public:
    /// The racers are in the order of the starting grid. Throws when they cannot race: none, too many, one
    /// twice, or with something that the catalogue lacks. Each broadcast is written anew into `stateBody`,
    /// which must outlive the match: the matches of a server share one, so that twelve of them hold one
    /// broadcast in the cache between them rather than twelve.
    RaceMatchServer(std::vector<MatchProfile> authorizedPlayers, const MatchConfig& config,
                    std::shared_ptr<const ILayerAssigner> layers,
                    std::shared_ptr<const ConfigDatabase> database, KcpNetworkWriterWrapper& stateBody);
    ~RaceMatchServer();
    RaceMatchServer(const RaceMatchServer&) = delete;
    RaceMatchServer& operator=(const RaceMatchServer&) = delete;

    const MatchConfig& Config() const { return _config; }
    /// Where the match keeps its race: its cars, colliders, bots and buffers. What is done for the match is
    /// done under its scope, so that what it makes lies there too.
    const MemoryArena& Memory() const { return _memory; }
    AGameController& Controller() const { return *_gameController; }

    /// Whether that player, who must not be one of the bots, may join or rejoin.
    bool CanConnect(UniqueId publicId) const;
    bool IsConnected(UniqueId publicId) const;

    void ReceivedJoinMatchRequest(const NetworkConnectionPtr& connection, UniqueId publicId);
    void ReceivedReadyForMatch(INetworkConnection& connection);
    void ReceivedInputs(INetworkConnection& connection, const InputMessage& inputs);
    void ReceivedEmoji(INetworkConnection& connection, const EmojiMessage& emoji);
    void ReceivedUseAbilityMessage(INetworkConnection& connection, const UseAbilityMessage& request);
    /// The car stays in the race, driven by the AI.
    void ReceivedLeaveMatch(INetworkConnection& connection);

    /// Once in each fixed step.
    void Update();

    /// Broadcasts the race, and notices its end.
    void SendGameState();

    /// Each is raised at most once.
    Event<const RaceStartState&> OnMatchWillStartHandler;
    Event<const RaceEndState&> OnMatchEndedHandler;

private:
    struct Seat {
        int spawnSlot = 0;  ///< also the index of its profile
        ClientId clientId = 0;
        NetworkConnectionPtr connection;  ///< none for a bot, and for a player who has left
        bool bot = false;
        bool ready = false;
        bool aiDriving = false;
        bool leftUnfinished = false;  ///< the player left before their car crossed the line for the last time
        double lastInputTime = 0.0;   ///< s of game time that the last input was driven; 0 before the first
        InputAllowance allowance;
    };

    RaceState::State State() const { return _gameController->CurrentState().currentState; }
    bool IsFull() const { return _seats.size() == _authorizedPlayers.size(); }
    MatchProfile& ProfileOf(const Seat& seat) {
        return _authorizedPlayers[static_cast<size_t>(seat.spawnSlot)];
    }
    int SlotOf(UniqueId publicId) const;
    Seat* SeatAt(int spawnSlot);
    Seat* SeatOf(const INetworkConnection& connection);
    ClientId NextNetId();

    Seat& TakeSeat(int spawnSlot, NetworkConnectionPtr connection);
    void SpawnCar(const Seat& seat);
    void BotJoin(int spawnSlot);
    /// After each seat taken, a player's or a bot's.
    void PostJoinActions();
    void ReJoined(Seat& seat, NetworkConnectionPtr connection);
    /// The car of a player who has left races on under the AI.
    void BotKeepPlaying(Seat& seat);
    JoinedMatchMessage Introduction(const Seat& seat);
    /// Gives the seats of those who have not come to bots, from 10 s after the first join.
    Routine StartTimerToBot();
    Routine DropIfNotReady(Seat* seat);

    void CheckMatchCanStart();
    void CheckAbortMatchNoPlayersJoined();
    /// Hands the cars of players whose inputs have stopped coming to the AI.
    void ProcessEarlyAI();
    CountdownMessage CountdownStart() const;
    /// To a player who gets ready after the countdown has begun.
    void ResendCountDown(INetworkConnection& connection);
    /// Whether the race is over. A race that only bots still drive is aborted.
    bool CheckMatchEnd();
    /// How many of the newest `count` inputs may be driven.
    size_t CheckOverclockProtection(Seat& seat, size_t count) const;
    /// `force` restarts the AI where it drives already, as for a player who leaves.
    void EnableAIIfNeeded(Seat& seat, float advanceSeconds, bool slow, bool force);
    void DisableAIIfNeeded(Seat& seat);
    void RelayEmoji(ClientId sender, int emojiId);
    void UseAbility(ClientId owner, int slot);

    /// To every player who is ready and connected.
    void SendAllReady(MessageType type, const IMessageBase& message);
    void SendUnreliableAllReady(MessageType type, const IMessageBase& message);
    RaceStartState StartRecord();
    void InvokeMatchEndHandler();

    // What every step reads comes first, on one cache line: among twelve matches a server's core cannot keep
    // all of their lines from one step to the next.
    MemoryArena _memory;
    bool _finished = false;
    bool _waitingOver = false;  ///< the race is past waiting for its racers, for good
    float _abortTimer;
    /// s of game time: no seat that the idle check watches (ready, connected, with an input, and not driven
    /// by the AI) has an older last input; infinity while none is watched. A seat comes under the watch only
    /// with an input: inputs count only from a ready seat, and take its car back from the AI.
    double _oldestWatchedInput = std::numeric_limits<double>::infinity();
    std::deque<Seat> _seats;  ///< in the order they were taken; none is ever removed

    float _raceStartDelayTimer = 0.0f;
    Ref<AGameController> _gameController;
    std::vector<MatchProfile> _authorizedPlayers;
    MatchConfig _config;
    std::shared_ptr<const ConfigDatabase> _configDatabase;
    std::vector<Routine> _timers;
    ClientId _lastNetId;
    std::set<ClientId> _netIdsInUse;
    KcpNetworkWriterWrapper& _stateBody;
};

}  // namespace velkor
