/*
 * Runs a `MiraboServer` on a thread of its own, while the caller's thread works through `Poll`,
 * `Reply`, `Push` and the like. Outgoing messages pass from `_sending` through `_toSend` to
 * `_applying`, incoming ones from `_hearing` through `_heard` to `_raising`. Only the middle list
 * of each path is shared, under `_mutex`, so that neither thread holds the lock while it calls
 * handlers or the server. The caller must keep polling: that raises the signals, sends what was
 * queued and hands the server its time.
 */
#include "platform/metagame_link/link_thread.h"

#include <cerrno>
#include <cstring>

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "platform/network/tcp_socket.h"

namespace velkor::mirabo {
namespace {

/// The longest the link sleeps with nothing to read: its sweep of silent connections needs no finer time.
constexpr double LinkWaitSeconds = 0.05;
/// The caller's time is handed over with what it sends, and on its own once it has moved on by this much:
/// finer than any deadline of the link needs, coarser than a busy caller's polls.
constexpr double TimeStepSeconds = 0.01;

int MakeWakeUp() {
    // Non-blocking, so that `Wake` cannot stall on a full count.
    const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (descriptor < 0) throw SocketError(fmt::format("Cannot make a wake-up: {}", std::strerror(errno)));
    return descriptor;
}

}  // namespace

LinkThread::Message& LinkThread::Messages::Add(Message::Kind kind, SessionId session, uint32_t id,
                                               std::string_view route, std::string_view body) {
    // Entries past `used` are old messages kept for the room of their texts, so that a steady flow
    // need not allocate. The returned reference holds only until the next `Add`, which may move
    // the entries.
    if (used == entries.size()) entries.emplace_back();
    Message& message = entries[used++];
    message.kind = kind;
    message.request.session = session;
    message.request.id = id;
    message.request.route.assign(route);
    message.request.body.assign(body);
    return message;
}

// Moves all of `other` behind what is here and leaves it empty. With nothing here the two lists
// just swap, which also gives `other` the spare entries; otherwise the messages are copied one by
// one, so that a batch the other thread has not yet fetched keeps its place in front.
void LinkThread::Messages::Take(Messages& other) {
    if (used == 0) {
        entries.swap(other.entries);
        std::swap(used, other.used);
        return;
    }
    for (size_t at = 0; at < other.used; ++at) {
        const Message& message = other.entries[at];
        Add(message.kind, message.request.session, message.request.id, message.request.route,
            message.request.body);
    }
    other.used = 0;
}

LinkThread::LinkThread(MiraboServer::Settings settings, AllocationCounter countAllocations)
    : _server([&] {
          settings.countAllocations = countAllocations;
          return std::move(settings);
      }()),
      _port(_server.Port()),
      _countAllocations(countAllocations) {
    _callerWake = MakeWakeUp();
    _linkWake = MakeWakeUp();
    _wakeUps.WatchEdges(_callerWake, 0);
    _server.WakeOn(_linkWake);
    _server.SessionOpened.Connect([this](SessionId session, const std::string& options) {
        // The address travels in the route and the options in the body. It is fetched here, on the
        // link's thread, because the caller's thread must not ask the server while it runs.
        _hearing.Add(Message::Kind::Opened, session, 0, _server.AddressOf(session), options);
    });
    _server.Requested.Connect([this](const Request& request) {
        _hearing.Add(Message::Kind::Requested, request.session, request.id, request.route, request.body);
    });
    _server.SessionClosed.Connect(
        [this](SessionId session) { _hearing.Add(Message::Kind::Closed, session, 0, {}, {}); });
    // Comes last: from here on the link's thread uses the server, the wake-ups and the signals
    // connected above.
    _thread = std::thread([this] { Run(); });
}

LinkThread::~LinkThread() {
    {
        const std::lock_guard lock(_mutex);
        // What the caller sent since its last flush goes along, as `Run` applies and flushes it
        // before it heeds `_stopping`.
        _toSend.Take(_sending);
        _stopping = true;
    }
    Wake(_linkWake);
    _thread.join();
    // Only after the join, since the link's thread may write to `_callerWake` up to its end.
    close(_callerWake);
    close(_linkWake);
}

std::string LinkThread::AddressOf(SessionId session) const {
    const auto found = _addresses.find(session);
    return found != _addresses.end() ? found->second : std::string();
}

void LinkThread::Poll(double now) {
    _now = now;
    if (_hasHeard.load(std::memory_order_acquire)) {
        const std::lock_guard lock(_mutex);
        // Kept, so that every later poll fails too: nothing reads or writes the connections any more.
        if (_failure) std::rethrow_exception(_failure);
        _raising.Take(_heard);
        // Cleared under the lock under which `Run` sets it, so that a batch published after this
        // one sets it again and is not overlooked.
        _hasHeard.store(false, std::memory_order_relaxed);
    }
    for (size_t at = 0; at < _raising.used; ++at) {
        const Message& message = _raising.entries[at];
        const SessionId session = message.request.session;
        switch (message.kind) {
            case Message::Kind::Opened:
                // Stored before `SessionOpened` and erased after `SessionClosed`, so that the
                // handlers of both can still call `AddressOf`.
                _addresses.insert_or_assign(session, message.request.route);
                SessionOpened(session, message.request.body);
                break;
            case Message::Kind::Requested:
                // Requests heard before the link's thread got to the kick may still be in this
                // batch or the next; they are dropped, as the caller is done with that session.
                if (_kicked.empty() || !_kicked.contains(session)) Serve(message.request);
                break;
            case Message::Kind::Closed:
                SessionClosed(session);
                _addresses.erase(session);
                _kicked.erase(session);
                break;
            default: break;
        }
    }
    _raising.used = 0;
    Flush();
}

void LinkThread::Serve(const Request& request) {
    try {
        Requested(request);
    } catch (const std::exception&) {
        // The exception's own words may quote the body, and with it a secret.
        Log::Error("The handler of a metagame request failed");
        Fail(request, {"500", "Internal server error"});
    }
}

void LinkThread::Wait(double seconds) {
    // Messages already waiting must not lie there for the length of a sleep, should their wake-up
    // have been spent before.
    if (_hasHeard.load(std::memory_order_acquire)) return;
    _wakeUps.Readable(seconds);
}

void LinkThread::WakeOn(int descriptor) {
    // The tag 0 belongs to `_callerWake`, so descriptors are shifted by one: descriptor 0 becomes
    // 1.
    _wakeUps.WatchEdges(descriptor, static_cast<uint64_t>(descriptor) + 1);
}

void LinkThread::Reply(const Request& request, std::string_view body) {
    // Thrown here, on the caller's thread, an oversized reply costs one request, which `Serve`
    // then answers with a 500. An exception out of `Apply` would end the link for every session.
    if (!Frame::Fits({}, body)) throw std::length_error("The message is too large for a frame");
    _sending.Add(Message::Kind::Reply, request.session, request.id, {}, body);
}

void LinkThread::Fail(const Request& request, const MiraboError& error) {
    // Its code and words; no failure of this server carries metadata.
    _sending.Add(Message::Kind::Fail, request.session, request.id, error.code, error.msg);
}

void LinkThread::Push(SessionId session, std::string_view route, std::string_view body) {
    if (!Frame::Fits(route, body)) throw std::length_error("The message is too large for a frame");
    _sending.Add(Message::Kind::Push, session, 0, route, body);
}

void LinkThread::Kick(SessionId session) {
    // Only a session whose closing is still to be raised is noted, because that is what removes it
    // from `_kicked` again; any other id would stay for good.
    if (_addresses.contains(session)) _kicked.insert(session);
    _sending.Add(Message::Kind::Kick, session, 0, {}, {});
}

void LinkThread::SignedIn(SessionId session) {
    _sending.Add(Message::Kind::SignedIn, session, 0, {}, {});
}

void LinkThread::Flush() {
    // With nothing to send, a poll 4 ms after the last handover returns here, and one 12 ms after
    // it hands over the time alone.
    if (_sending.used == 0 && _now - _nowHanded < TimeStepSeconds) return;
    {
        const std::lock_guard lock(_mutex);
        _toSend.Take(_sending);
        _linkNow = _now;
    }
    _nowHanded = _now;
    Wake(_linkWake);
}

// Blocks until the link's thread has applied everything sent so far and polled the server twice.
// What it heard is then ready, but raised only by the next `Poll`.
void LinkThread::CatchUp() {
    std::unique_lock lock(_mutex);
    _toSend.Take(_sending);
    _linkNow = _now;
    const uint64_t asked = ++_catchUpsAsked;
    Wake(_linkWake);
    // The wait releases the lock, which `Run` needs to fetch the messages. If this is the third
    // call, it returns once `_catchUpsDone` reaches 3, or when the link has failed, which the next
    // `Poll` then reports.
    _caughtUp.wait(lock, [&] { return _catchUpsDone >= asked || _failure || _stopping; });
    _nowHanded = _now;
}

void LinkThread::Wake(int descriptor) {
    const uint64_t one = 1;
    // It fails only when the count is full, which wakes the other side as well.
    [[maybe_unused]] const ssize_t written = write(descriptor, &one, sizeof one);
}

void LinkThread::Apply(const Messages& outgoing) {
    for (size_t at = 0; at < outgoing.used; ++at) {
        const Message& message = outgoing.entries[at];
        const Request& request = message.request;
        switch (message.kind) {
            case Message::Kind::Reply: _server.Reply(request, request.body); break;
            // The error's code was packed as the route and its words as the body, as
            // `LinkThread::Fail` does.
            case Message::Kind::Fail: _server.Fail(request, {request.route, request.body}); break;
            case Message::Kind::Push: _server.Push(request.session, request.route, request.body); break;
            case Message::Kind::Kick: _server.Kick(request.session); break;
            case Message::Kind::SignedIn: _server.SignedIn(request.session); break;
            default: break;
        }
    }
}

void LinkThread::Run() {
    // So that a profile or `top -H` tells it from the serving thread.
    pthread_setname_np(pthread_self(), "metagame-link");
    try {
        for (;;) {
            double now = 0.0;
            bool stopping = false;
            uint64_t catchUp = 0;
            {
                const std::lock_guard lock(_mutex);
                _applying.Take(_toSend);
                now = _linkNow;
                stopping = _stopping;
                // Read together with the messages: a catch-up counted here has its messages in
                // this very batch, so that it is not reported done too early.
                catchUp = _catchUpsAsked;
            }
            Apply(_applying);
            // What the caller sent goes out before the connections are read: its replies are what the
            // clients wait for to send more.
            if (_applying.used > 0) _server.Flush();
            _applying.used = 0;
            if (stopping) return;
            _server.Poll(now);
            // The first poll after a wait reads what was readable when the wait ended; the second asks anew.
            if (catchUp != _catchUpsDone) _server.Poll(now);
            _connections.store(_server.ConnectionCount(), std::memory_order_relaxed);
            _unfinishedBytes.store(_server.UnfinishedBytes(), std::memory_order_relaxed);
            if (_countAllocations)
                _allocations.store(_countAllocations() + _server.HelperAllocations(),
                                   std::memory_order_relaxed);
            // A catch-up is answered even if nothing was heard, or its caller would wait forever.
            if (_hearing.used > 0 || catchUp != _catchUpsDone) {
                {
                    const std::lock_guard lock(_mutex);
                    _heard.Take(_hearing);
                    _hasHeard.store(true, std::memory_order_release);
                    _catchUpsDone = catchUp;
                }
                _caughtUp.notify_all();
                Wake(_callerWake);
            }
            _server.Wait(LinkWaitSeconds);
        }
    } catch (const std::exception& failure) {
        Log::Error("The metagame link has stopped: {}", failure.what());
        const std::lock_guard lock(_mutex);
        // The loop is over and the thread ends. `_hasHeard` makes the next `Poll` take the lock
        // and find the failure, and the notification frees a caller that waits in `CatchUp`.
        _failure = std::current_exception();
        _hasHeard.store(true, std::memory_order_release);
        _caughtUp.notify_all();
        Wake(_callerWake);
    }
}

}  // namespace velkor::mirabo
