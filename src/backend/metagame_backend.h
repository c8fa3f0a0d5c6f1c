#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "backend/board_reads.h"
#include "backend/player/guess_limit.h"
#include "backend/player/new_player_limit.h"
#include "backend/player/route_limit.h"
#include "backend/player/session_table.h"
#include "backend/routes/route_table.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/io/json_reader.h"
#include "foundation/unique_id.h"
#include "platform/metagame_link/link_thread.h"

namespace velkor {

class ConfigDatabase;
class FieldSet;
class PlayerStore;
struct BackendConfig;
struct FTUEStepListings;
struct LivePlayer;
struct PlayerRecord;
struct PlayerSummary;
struct StoredPlayer;

/// The metagame server: it keeps every player in its store, serves the game's routes over the metagame link,
/// and trusts a client with nothing but what it asks for. Each `Poll` serves what has arrived, commits every
/// change at once, and only then sends the replies, so that nothing acknowledged is ever lost.
class MetagameBackend {
public:
    struct Settings {
        int port = 7350;  ///< 0 takes any free one
        TcpSocket::Reach reach = TcpSocket::Reach::Loopback;
        std::string address;  ///< a numeric address to listen on instead of where `reach` says
        std::optional<TlsContext> tls;
        /// Where the database lives; empty keeps it in memory.
        std::filesystem::path dataFolder;
        size_t maxSessions = 4096;
        /// Of them, from one address (an IPv4 address, an IPv6 /64): a small part, for a crowd behind one.
        size_t sessionsPerAddress = 256;
        /// Signed in as one account: a sign-in beyond them takes over from the oldest.
        size_t sessionsPerAccount = 3;
        /// The billing stand-in runs in the game, so its word that a player has paid is the player's own:
        /// take it only where the players' machines are trusted, as on a server for this machine alone.
        bool trustBillingStandIn = true;
        /// Each address makes players no faster than this, so that nobody fills the database with them.
        NewPlayerLimit::Settings newPlayers;
        /// How often recovery codes may be tried.
        GuessLimit::Settings recoveryGuesses;
        /// How fast each session reads the leaderboards, which are read on a thread of their own.
        BoardReads::Settings boardReads;
        /// How often one block of addresses may sign in with a token that opens no account.
        RouteLimit::Settings tokenGuesses{.perMinute = 60.0, .burst = 60.0};
        /// How often one signed-in account may look up another player's profile, which is loaded for it.
        RouteLimit::Settings publicProfiles{.perMinute = 60.0, .burst = 10.0};
        /// Makes what the database's commits wrote durable, false when the disk fails; the default syncs
        /// the log's file. The replies of a commit wait for it.
        std::function<bool()> syncLog;
        /// Refuses with "500" a request whose route named the fields it changes and changed another, which
        /// would not be stored: for a server that can spare comparing the rest of the record.
        bool checkNamedFields = false;
        /// Threads that help the link's own read and write the connections: a socket's calls cost so much
        /// that one thread serves some hundred thousand requests a second at most.
        size_t linkHelpers = 0;
        /// How a thread counts its calls of `operator new`, for a program that counts them on the link's
        /// threads too.
        mirabo::LinkThread::AllocationCounter countAllocations = nullptr;
    };

    /// Throws `StorageError` when the database cannot be opened, and `SocketError` when it cannot listen.
    /// Dates come from the current world's wall clock.
    MetagameBackend(Settings settings, std::shared_ptr<const ConfigDatabase> catalogue);
    ~MetagameBackend();

    int Port() const { return _server.Port(); }
    /// The listener, whose limits bound what strangers can make the server hold. It reads and writes the
    /// connections on a thread of its own.
    const mirabo::LinkThread& Listener() const { return _server; }

    /// Call it often; `now` is in seconds on a steady clock. Returns how many requests it served, whose
    /// replies go out once what they changed is durable.
    int Poll(double now);
    /// Sleeps until a request may have come, or for `seconds`.
    void Wait(double seconds);
    /// Waits until the link has sent what is ready to go and read what has come, for the next poll to
    /// serve: for a game in the same process, which expects its replies within a frame, and for a last poll.
    void CatchUpWithLink() { _server.CatchUp(); }

    /// Other parts of the server add their routes here.
    RouteTable& Routes() { return _routes; }
    const ConfigDatabase& Catalogue() const { return *_catalogue; }
    const BackendConfig& Config() const;
    /// The tutorial's steps as the catalogue configures them, read from it once.
    const FTUEStepListings& TutorialSteps();
    bool TrustsBillingStandIn() const { return _settings.trustBillingStandIn; }
    PlayerStore& Store() { return *_store; }
    DateTime Now() const;

    /// Whether the session's address may make one more player now; if so, it counts.
    bool MayMakePlayer(uint64_t session);

    /// Whether the player, on the session's address, may try one more recovery code now; if so, it counts.
    bool MayGuessRecoveryCode(uint64_t session, const LivePlayer& player);
    /// Whether the session's block has tried as many tokens that open no account as it may of late.
    bool TokenGuessesSpent(uint64_t session);
    /// The session has signed in with a token that opens no account.
    void GuessedWrongToken(uint64_t session);
    /// Whether the signed-in account may look up a player's profile now; if so, it counts.
    bool MayReadProfile(int64_t account) { return _publicProfiles.Take(std::to_string(account), _now); }
    /// Whether the signed-in account may read a board now; refuses with "429" if not.
    void AdmitBoardRead(int64_t account) { _boardReads->Admit(account, _now); }

    /// The player a session has authenticated as, or null; valid until a session signs in or out.
    const std::shared_ptr<LivePlayer>& SessionPlayer(uint64_t session) const;
    /// Takes over from the player's oldest session when it holds as many as an account may.
    void BindSession(uint64_t session, std::shared_ptr<LivePlayer> player);
    /// Every session signed in as the player at that row stands for nobody any more, and each but `caller` is
    /// kicked: for a token that no longer opens the account.
    void EndSessions(int64_t row, uint64_t caller);
    /// The sessions signed in as the player of that row.
    std::vector<uint64_t> SessionsOf(int64_t row) const;
    /// The one live copy of a stored player.
    std::shared_ptr<LivePlayer> Live(StoredPlayer stored);
    /// Makes a player just stored the live copy of its row.
    std::shared_ptr<LivePlayer> Adopt(std::shared_ptr<LivePlayer> player);
    /// The player with that public id, loaded if need be; null when there is none.
    std::shared_ptr<LivePlayer> FindPlayer(UniqueId publicId);
    /// Its change is stored with this poll's commit, or the next poll's outside one. Given `named`, the
    /// change writes those fields of the record alone, and the commit compares only those.
    void Changed(LivePlayer& player, const FieldSet* named = nullptr);
    bool ChecksNamedFields() const { return _settings.checkNamedFields; }
    PlayerSummary Summarize(const LivePlayer& player) const;
    /// With the cars of `carsOf`, if given, for a record whose cars it summarized before.
    static PlayerSummary Summarize(const PlayerRecord& record, const ConfigDatabase& catalogue,
                                   const PlayerSummary* carsOf = nullptr);
    /// The same into a summary, whose texts and cars keep their room; `carsOf` may be that summary.
    static void SummarizeInto(const PlayerRecord& record, const ConfigDatabase& catalogue,
                              const PlayerSummary* carsOf, PlayerSummary& summary);
    /// The fields of the record, as the store keeps them, that a summary reads.
    static std::span<const size_t> SummarizedFields();
    /// Of them, those that its cars read.
    static std::span<const size_t> SummarizedCarFields();

    /// Sent after the next commit, in order, with the replies.
    void Push(uint64_t session, std::string route, std::string body);
    /// Called after the next commit, with whether it succeeded: for work done outside a request, such as a
    /// race's results, whose answer must also wait for its changes to be durable.
    void AfterCommit(std::function<void(bool committed)> action);

    /// Stores what is pending; throws `StorageError`. For shutting down.
    void Flush();
    /// Sends the replies of the boards still being read, once they are. For shutting down.
    void FinishReads() { _boardReads->Finish(); }

    /// What the server has done since it started: how many requests the commits carried, on average.
    struct Counts {
        int64_t answered = 0;
        int64_t commits = 0;  ///< that stored something
    };
    const Counts& Served() const { return _served; }

    Event<uint64_t> SessionClosed;

private:
    struct Answer {
        mirabo::MiraboServer::Request request;  ///< its session and id alone
        /// The route's name in the table, or words for one that it lacks: for the log, without a copy.
        std::string_view route;
        std::optional<std::string> reply;
        mirabo::MiraboError error;
        std::function<std::string(PlayerBoards&)> boardRead;  ///< gives the reply, once the commit is done
    };

    struct PushMessage {
        uint64_t session = 0;
        std::string route;
        std::string body;
    };
    /// What a commit sends once it is durable, or at once, as failures, when it failed.
    struct Batch {
        int64_t commit = 0;  ///< durable with it; for a failed one, the commit before
        bool committed = false;
        std::vector<Answer> answers;
        std::vector<PushMessage> pushes;
        std::vector<std::function<void(bool)>> afterCommit;
    };

    Answer Handle(const mirabo::MiraboServer::Request& request);
    /// Between the requests of a poll: sends the replies whose commits have become durable since it began.
    void SendDurableWhileServing();
    /// Over the summary as stored, of a record whose `changed` fields differ from those stored: each column
    /// is worked out again only from fields that changed, the cars only when `carsChanged`.
    void SummarizeChanges(const PlayerRecord& record, const PlayerSummary& stored,
                          std::span<const size_t> changed, bool carsChanged, PlayerSummary& summary) const;
    static void SummarizeCars(const PlayerRecord& record, const ConfigDatabase& catalogue,
                              PlayerSummary& summary);
    bool CommitChanges();
    /// Forgets a player whom nobody uses any more.
    void Release(int64_t row);
    /// Keeps this poll's replies, pushes and actions until what the commit stored is durable.
    void Hold(bool committed);
    /// Sends what the syncs of the log have made durable, in the order of the commits; throws `StorageError`
    /// once a sync has failed, after which nothing is known to be stored.
    void DeliverDurable();
    void Deliver(Batch& batch);
    void Send(Answer& answer);
    /// An empty text, with room kept from a reply sent before if there is one.
    std::string SpareText();
    /// Sends it after the session's board reads, or drops the session that holds too much behind them.
    void HoldBehindReads(uint64_t session, size_t bytes, BoardReads::Send send);

    Settings _settings;
    std::shared_ptr<const ConfigDatabase> _catalogue;
    std::unique_ptr<FTUEStepListings> _tutorialSteps;  ///< none until first asked for
    NewPlayerLimit _newPlayers;
    GuessLimit _recoveryGuesses;
    RouteLimit _tokenGuesses;
    RouteLimit _publicProfiles;
    LimitWarning _takingOver;
    double _now = 0.0;  ///< the last poll's
    std::unique_ptr<PlayerStore> _store;
    mirabo::LinkThread _server;
    std::unique_ptr<BoardReads> _boardReads;
    RouteTable _routes;
    SessionTable _sessions;
    std::unordered_map<int64_t, std::weak_ptr<LivePlayer>> _live;  ///< by row
    std::vector<std::shared_ptr<LivePlayer>> _changed;
    /// Kept between commits for their room: the summaries of the players changed, whether each of this
    /// commit's was worked out anew (else it is as stored), and their rows.
    std::vector<PlayerSummary> _summaries;
    std::vector<bool> _summarized;
    std::vector<int64_t> _releasing;
    std::vector<uint64_t> _boundSessions;  ///< since the last commit
    /// Of the commits that the store's writer has not made yet, by commit: the players changed and the
    /// sessions bound, which their failure takes back.
    std::vector<std::pair<int64_t, std::weak_ptr<LivePlayer>>> _committing;
    std::vector<std::pair<int64_t, uint64_t>> _committingSessions;
    std::vector<Answer> _answers;
    JsonReader _bodies;                    ///< of the requests, one at a time
    std::vector<std::string> _spareTexts;  ///< of replies sent, at most `_mostRepliesWaiting`
    size_t _mostRepliesWaiting = 0;        ///< in the batches held for their syncs at once, so far
    std::vector<PushMessage> _pushes;
    std::vector<std::function<void(bool)>> _afterCommit;
    int64_t _lastCommit = 0;           ///< the store's number of the last commit that stored something
    std::vector<Batch> _unsynced;      ///< in the order of their commits
    std::vector<Batch> _spareBatches;  ///< kept for their room
    std::vector<Subscription> _subscriptions;
    Counts _served;
};

}  // namespace velkor
