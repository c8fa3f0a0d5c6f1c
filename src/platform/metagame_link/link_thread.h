#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/metagame_link/mirabo_server.h"

namespace velkor::mirabo {

/// The listening end of the link, run on a thread of its own: that thread accepts, reads, writes and keeps
/// every limit and deadline of a `MiraboServer`, while the caller's thread sees the same face as the server
/// gives and does nothing but serve. Whole requests and session events come across in one batch a poll, and
/// whatever the caller sends goes across in one batch a flush, each by swapping a list under a lock: the
/// entries keep their texts' room on either side, so that a request crosses without asking for memory.
///
/// The link keeps time by the `now` of the caller's polls, so that its deadlines follow the caller's clock.
/// Its events are raised only inside `Poll`, on the caller's thread, in the order the link saw them: a
/// session's requests after its opening and before its closing. Anything sent to a session that has ended
/// is dropped.
class LinkThread {
public:
    using SessionId = MiraboServer::SessionId;
    using Request = MiraboServer::Request;

    /// How a thread has counted its calls of `operator new`, for a program that counts them.
    using AllocationCounter = uint64_t (*)();

    /// Throws `SocketError` when it cannot listen. The link's thread reads `countAllocations`, if given,
    /// after each of its polls, and its helpers (`MiraboServer::Settings::helpers`) after each share of work.
    explicit LinkThread(MiraboServer::Settings settings, AllocationCounter countAllocations = nullptr);
    LinkThread(const LinkThread&) = delete;
    LinkThread& operator=(const LinkThread&) = delete;
    /// Sends what was flushed before it, as far as the connections take it at once, and stops the thread.
    ~LinkThread();

    int Port() const { return _port; }
    /// Where the session's connection comes from; empty for one whose closing has been raised.
    std::string AddressOf(SessionId session) const;

    /// As of the link's last poll.
    size_t ConnectionCount() const { return _connections.load(std::memory_order_relaxed); }
    size_t UnfinishedBytes() const { return _unfinishedBytes.load(std::memory_order_relaxed); }
    /// How often the link's thread and its helpers have called `operator new`, as of its last poll; 0 without
    /// a counter.
    uint64_t Allocations() const { return _allocations.load(std::memory_order_relaxed); }

    /// Raises what the link has heard since the last poll, then flushes. `now` is in seconds on any steady
    /// clock, and becomes the link's time.
    void Poll(double now);
    /// Sleeps until the link has heard something, or a descriptor given to `WakeOn` has become readable, or
    /// for `seconds`.
    void Wait(double seconds);
    /// A wait ends too each time that descriptor becomes readable, as a wake-up from another thread.
    void WakeOn(int descriptor);

    /// These three throw `std::length_error` for a message that is too large for a frame. What they send
    /// goes to the link with `Flush`, or at the end of the next `Poll`.
    void Reply(const Request& request, std::string_view body);
    void Fail(const Request& request, const MiraboError& error);
    void Push(SessionId session, std::string_view route, std::string_view body);
    /// Hands the link what has been sent, in order with kicks and sign-ins, and wakes it.
    void Flush();

    /// Waits until the link has sent what was flushed and read what had come by the call, which the next
    /// `Poll` raises: for a caller that must serve in step with a peer in the same process, or a last time
    /// before it stops.
    void CatchUp();

    /// Tells the client that it is not wanted, and hears no more of it.
    void Kick(SessionId session);
    /// The session has proved who it is, and may stay as long as it keeps talking.
    void SignedIn(SessionId session);

    Event<SessionId, const std::string&> SessionOpened;  ///< with the client's handshake options
    Event<const Request&> Requested;                     ///< a handler that throws fails it with "500"
    Event<SessionId> SessionClosed;                      ///< once for each that was opened

private:
    /// One thing for the other side. Its texts are reused by the next one in its place.
    struct Message {
        enum class Kind : uint8_t { Opened, Requested, Closed, Reply, Fail, Push, Kick, SignedIn };
        Kind kind = Kind::Requested;
        /// For a request: its session, id, route and body. Opened: the address in `route`, the options in
        /// `body`. Fail: the code in `route`, the words in `body`.
        Request request;
    };
    /// Messages kept past `used` hold their room for the next.
    struct Messages {
        std::vector<Message> entries;
        size_t used = 0;

        Message& Add(Message::Kind kind, SessionId session, uint32_t id, std::string_view route,
                     std::string_view body);
        /// Appends `other`'s and leaves it empty; swapped whole when this one is.
        void Take(Messages& other);
    };

    void Run();
    void Serve(const Request& request);
    /// Does on the server what the caller flushed.
    void Apply(const Messages& outgoing);
    static void Wake(int descriptor);

    MiraboServer _server;  ///< the link thread's alone, once it runs
    int _port = 0;
    AllocationCounter _countAllocations = nullptr;

    /// Between the threads, under `_mutex`.
    std::mutex _mutex;
    Messages _heard;        ///< by the link, for the caller
    Messages _toSend;       ///< by the caller, for the link
    double _linkNow = 0.0;  ///< the caller's time, for the link's deadlines
    bool _stopping = false;
    uint64_t _catchUpsAsked = 0;
    uint64_t _catchUpsDone = 0;
    std::condition_variable _caughtUp;
    std::exception_ptr _failure;  ///< that stopped the link, thrown by every poll after it
    std::atomic<bool> _hasHeard = false;
    std::atomic<size_t> _connections = 0;
    std::atomic<size_t> _unfinishedBytes = 0;
    std::atomic<uint64_t> _allocations = 0;

    /// The caller's own.
    Messages _sending;  ///< since the last flush
    Messages _raising;  ///< in this poll
    ReadableSockets _wakeUps;
    int _callerWake = -1;                                   ///< written when the link has heard something
    std::unordered_map<SessionId, std::string> _addresses;  ///< of the sessions open, as the caller sees them
    /// Kicked and not yet closed: what the link heard of them before it kicked them is not raised.
    std::unordered_set<SessionId> _kicked;
    double _now = 0.0;
    double _nowHanded = -1.0;

    /// The link thread's own.
    Messages _hearing;  ///< in its poll
    Messages _applying;
    int _linkWake = -1;  ///< written when the caller has flushed

    std::thread _thread;
};

}  // namespace velkor::mirabo
