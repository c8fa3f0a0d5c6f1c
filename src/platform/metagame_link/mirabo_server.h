#pragma once

#include <span>
#include <unordered_map>

#include "engine/core/event.h"
#include "platform/metagame_link/address_shares.h"
#include "platform/metagame_link/connection_helpers.h"
#include "platform/metagame_link/frame_connection.h"
#include "platform/network/limit_warning.h"
#include "platform/network/readable_sockets.h"
#include "platform/network/spread_listener.h"

namespace velkor::mirabo {

/// The listening end of the link. It raises its events only inside `Poll`; their handlers may call anything
/// else on it, but must not destroy it. Whatever is meant for a session that has ended is dropped.
///
/// Every limit counts by where a connection comes from in blocks (`AddressBlock`: an IPv4 address, an IPv6
/// /64), and frees a place in a full table as `AddressShares` does: from the block that holds the most.
///
/// It listens on `acceptQueues` queues of the port, among which the system spreads newcomers by their block
/// (`SpreadListener`), and takes a few from each queue in turn at each poll: a flood from a few blocks fills
/// and waits in their own queues, which the system then turns away from, while others still come through.
/// A connection that has not greeted holds no session: at most `maxNewcomers` of them are kept. A greeting
/// opens a session while fewer than `maxSessions` are open and its block holds fewer than
/// `sessionsPerAddress`; on a full server, a block that holds at least two more than the greeter's gives
/// up its oldest, and otherwise the greeting is kicked. The frames that are not yet whole hold at most
/// `maxUnfinishedBytes` together; beyond that, the connection that holds the most is dropped.
///
/// With `signInSeconds` set, a greeting is no more than a foot in the door: a session that its owner has not
/// marked `SignedIn` within that time is kicked, and at most `maxStrangers` such sessions are kept. So
/// greeting costs a stranger as little as staying silent. Each limit says in the log when it begins to
/// refuse.
class MiraboServer {
public:
    using SessionId = uint64_t;

    struct Settings {
        int port = 0;  ///< 0 takes any free one
        TcpSocket::Reach reach = TcpSocket::Reach::Loopback;
        std::string address;  ///< a numeric address to listen on instead of where `reach` says
        std::optional<TlsContext> tls;
        size_t maxSessions = 256;  ///< that have greeted
        size_t sessionsPerAddress = 64;
        size_t maxNewcomers = 64;
        size_t maxUnfinishedBytes = 32 << 20;
        double signInSeconds = 0.0;  ///< 0: a greeted session may stay without signing in
        size_t maxStrangers = 64;
        /// Queues of connections not yet accepted, among which the system spreads the newcomers by their
        /// block (see `SpreadListener`), so that a flood of them from a few blocks fills only its own.
        size_t acceptQueues = 256;
        /// Threads that read and write the connections beside the polling thread, each connection on one
        /// of them at a time; the events are raised on the polling thread alone, in the same order.
        size_t helpers = 0;
        /// How the helpers count their calls of `operator new`, for a program that counts them.
        ConnectionHelpers::AllocationCounter countAllocations = nullptr;
    };

    /// Keep a copy to answer later.
    struct Request {
        SessionId session = 0;
        uint32_t id = 0;
        std::string route;
        std::string body;
    };

    /// Throws `SocketError` when it cannot listen.
    explicit MiraboServer(Settings settings);

    int Port() const { return _listener.Port(); }
    /// The queues that it listens on.
    size_t AcceptQueues() const { return _listener.Sockets().size(); }

    /// Where the session's connection comes from; empty for one that has ended.
    std::string AddressOf(SessionId session) const;

    /// Connections held, greeted or not.
    size_t ConnectionCount() const { return _sessions.size(); }
    /// What the frames that are not yet whole hold, in bytes.
    size_t UnfinishedBytes() const { return _unfinishedBytes; }
    /// How often the helpers' threads have called `operator new`; 0 without a counter.
    uint64_t HelperAllocations() const { return _helpers.Allocations(); }

    /// Call it often. `now` is in seconds on any steady clock. It reads only the connections that have
    /// something to read, so its cost grows with the traffic rather than with the connections held.
    void Poll(double now);
    /// Sleeps until a connection has something to read, or for `seconds`, or less while a peer has not taken
    /// all that was sent to it.
    void Wait(double seconds);
    /// A wait ends too each time that descriptor becomes readable, as a wake-up from another thread.
    void WakeOn(int descriptor);

    /// These three throw `std::length_error` for a message that is too large for a frame. What they send
    /// goes out with `Flush`, or at the end of the next `Poll`, in one write to each connection.
    void Reply(const Request& request, std::string_view body);
    void Fail(const Request& request, const MiraboError& error);
    void Push(SessionId session, std::string_view route, std::string_view body);
    void Flush();

    /// Tells the client that it is not wanted, and hears no more of it.
    void Kick(SessionId session);
    /// The session has proved who it is, and may stay as long as it keeps talking.
    void SignedIn(SessionId session);

    Event<SessionId, const std::string&> SessionOpened;  ///< with the client's handshake options
    Event<const Request&> Requested;                     ///< a handler that throws fails it with "500"
    Event<SessionId> SessionClosed;                      ///< once for each that was opened

private:
    enum class Stage { Greeting, Open, Leaving };

    struct Session {
        FrameConnection connection;
        Stage stage = Stage::Greeting;
        std::string address;
        std::string block;      ///< of the address
        double deadline = 0.0;  ///< s; an open session has one only until it signs in
        bool wasOpened = false;
        bool signedIn = false;
        size_t unfinishedBytes = 0;  ///< as of its last exchange
    };
    /// By id: each connection is looked up a few times a poll, which a hash table does at once among
    /// thousands where a tree walks a dozen nodes.
    using Sessions = std::unordered_map<SessionId, Session>;

    /// From each of the listener's queues that has any, by their keys.
    void AcceptNewcomers(std::span<const SessionId> queues);
    /// False when there was none.
    bool AcceptNewcomer(TcpSocket& listener);
    void MakeRoomForNewcomer(const std::string& block);
    /// False when the greeting must be turned away.
    bool MakeRoomForSession(const std::string& block);
    void MakeRoomForStranger(const std::string& block);
    bool IsStranger(const Session& session) const;
    void DropLargestUnfinished();
    /// Reads and writes each of these sessions, on the helpers too, and then hears what each has sent, keeps
    /// its time and its limits, in their order.
    void Attend(std::span<const SessionId> ids);
    /// What reading and writing one session gave; on the polling thread.
    void Attended(Sessions::iterator entry, std::vector<Frame>& frames, size_t heard, bool failed);
    void SetDeadline(Session& session, double deadline);
    void Forget(Sessions::iterator entry);
    void Hear(SessionId id, Session& session, Frame& frame);
    /// Frees what a long run of frames, or large ones among the first `used` of those kept, left behind.
    void KeepFewFrames(std::vector<Frame>& frames, size_t used);
    void Serve(const Request& request);
    void Dismiss(SessionId id, Session& session);
    void Send(SessionId session, Frame::Kind kind, uint32_t id, std::string_view route,
              std::string_view body);

    Settings _settings;
    SpreadListener _listener;
    ReadableSockets _readable;                 ///< by session id, and the listener's queues after them
    std::vector<SessionId> _readableSessions;  ///< in this poll, sorted
    /// Whether `Wait` has asked the system what is readable since the last poll, which then need not ask
    /// again: each question makes the system look at every readable socket once more.
    bool _waited = false;
    std::vector<SessionId> _attention;  ///< those with more to send, or a change to act on
    std::vector<SessionId> _due;        ///< those attended in this poll; kept for its capacity
    /// The sessions being attended, with what each has sent, and the request served from them: kept with
    /// their texts' room, so that a request is read and served without asking for memory.
    struct Attending {
        Sessions::iterator entry;
        size_t heard = 0;
        bool failed = false;  ///< by its own reading or writing
    };
    std::vector<Attending> _attending;
    std::vector<std::vector<Frame>> _frames;  ///< by place in `_attending`
    Request _request;
    /// Those flushed, with whether each has more to send than its socket took.
    struct Flushing {
        SessionId id = 0;
        Session* session = nullptr;
        bool unsent = false;
    };
    std::vector<Flushing> _flushing;
    std::vector<SessionId> _queued;  ///< those sent to since the last flush
    double _nextSweep = 0.0;         ///< when every session is looked at, s
    Sessions _sessions;
    AddressShares _newcomers;  ///< those that have not greeted
    AddressShares _open;       ///< the sessions that have greeted and are not leaving
    AddressShares _strangers;  ///< those of them that have not signed in, with `signInSeconds` set
    LimitWarning _newcomersFull;
    LimitWarning _sessionsFull;
    LimitWarning _addressFull;
    LimitWarning _strangersFull;
    LimitWarning _unfinishedFull;
    size_t _unfinishedBytes = 0;
    SessionId _lastSessionId = 0;
    double _now = 0.0;
    ConnectionHelpers _helpers;
};

}  // namespace velkor::mirabo
