#include "platform/metagame_link/mirabo_server.h"

#include "engine/core/log.h"
#include "engine/io/json_mapping.h"
#include "platform/network/address_block.h"

namespace velkor::mirabo {
namespace {

using Kind = Frame::Kind;

constexpr double GreetingSeconds = 10.0;
/// Closing at once could reset the connection before the client has read its kick.
constexpr double LeavingSeconds = 2.0;
/// The listener's queues are watched from it on, far above every session's id.
constexpr MiraboServer::SessionId ListenerKey = MiraboServer::SessionId{1} << 63;
/// A wake-up's, just below the listener's.
constexpr MiraboServer::SessionId WakeKey = ListenerKey - 1;
/// Connections accepted from one queue in one poll, so that every queue is served in its turn however full
/// the others are.
constexpr size_t AcceptsPerQueue = 16;
/// A connection with nothing to read or to send is looked at no more often than this, for its heartbeat and
/// its silence, which need no finer time; the deadlines of greeting, signing in and leaving are kept exactly.
constexpr double SweepSeconds = 0.1;
constexpr double RetrySendSeconds = 0.001;
/// Sessions read at once before their frames are heard: what a sweep of every session holds of their frames
/// stays within this many of them.
constexpr size_t AttendedAtOnce = 256;

}  // namespace

MiraboServer::MiraboServer(Settings settings)
    : _settings(std::move(settings)),
      _listener(!_settings.address.empty()                      ? _settings.address
                : _settings.reach == TcpSocket::Reach::Loopback ? "127.0.0.1"
                                                                : "0.0.0.0",
                _settings.port, _settings.acceptQueues),
      _newcomersFull(
          fmt::format("The metagame link holds as many connections that have not greeted as it "
                      "keeps (maxNewcomers {}); each new one drops one of the address with the most",
                      _settings.maxNewcomers)),
      _sessionsFull(
          fmt::format("The metagame link holds as many sessions as it serves (maxSessions {}, -sessions); a "
                      "greeting takes the place of an address that holds more, or is turned away",
                      _settings.maxSessions)),
      _addressFull(
          fmt::format("An address holds as many sessions of the metagame link as one may "
                      "(sessionsPerAddress {}, -sessions-per-address); its further greetings are turned away",
                      _settings.sessionsPerAddress)),
      _strangersFull(
          fmt::format("The metagame link holds as many sessions that have not signed in as it keeps "
                      "(maxStrangers {}); each new one drops one of the address with the most",
                      _settings.maxStrangers)),
      _unfinishedFull(
          fmt::format("The metagame link holds too many unfinished frames (maxUnfinishedBytes {}); "
                      "it drops the connections with the most",
                      _settings.maxUnfinishedBytes)),
      _helpers(_settings.helpers, _settings.countAllocations) {
    for (size_t queue = 0; queue < _listener.Sockets().size(); ++queue)
        _readable.Watch(_listener.Sockets()[queue], ListenerKey + queue);
}

void MiraboServer::Wait(double seconds) {
    // What a peer has not taken yet is offered again soon, as the socket says nothing when it has room.
    const bool sending = !_attention.empty() || !_queued.empty();
    _readableSessions = _readable.Readable(sending ? std::min(seconds, RetrySendSeconds) : seconds);
    _waited = true;
}

void MiraboServer::WakeOn(int descriptor) {
    _readable.WatchEdges(descriptor, WakeKey);
}

void MiraboServer::Poll(double now) {
    _now = now;
    if (!std::exchange(_waited, false)) _readableSessions = _readable.Readable();
    std::ranges::sort(_readableSessions);
    // Past the sessions: a wake-up, which only ended the wait, and the listener's queues.
    const auto sessionsEnd = std::ranges::lower_bound(_readableSessions, WakeKey);
    if (sessionsEnd != _readableSessions.end()) {
        AcceptNewcomers({std::ranges::lower_bound(_readableSessions, ListenerKey), _readableSessions.end()});
        _readableSessions.erase(sessionsEnd, _readableSessions.end());
    }
    if (now >= _nextSweep) {
        _nextSweep = now + SweepSeconds;
        _attention.clear();
        _due.clear();
        for (const auto& [id, session] : _sessions) _due.push_back(id);
    } else {
        // Between sweeps, only those that have something to read or to send.
        // Attending may call for attention again, in the next poll.
        _due.swap(_attention);
        _attention.clear();
        _due.insert(_due.end(), _readableSessions.begin(), _readableSessions.end());
        std::ranges::sort(_due);
        _due.erase(std::ranges::unique(_due).begin(), _due.end());
    }
    for (size_t first = 0; first < _due.size(); first += AttendedAtOnce)
        Attend(std::span(_due).subspan(first, std::min(AttendedAtOnce, _due.size() - first)));
    _due.clear();
    Flush();
}

void MiraboServer::Flush() {
    _flushing.clear();
    for (const SessionId id : _queued) {
        const auto found = _sessions.find(id);
        if (found != _sessions.end() && found->second.connection.HasUnsent())
            _flushing.push_back({id, &found->second, false});
    }
    _queued.clear();
    _helpers.Share(_flushing.size(), [this](size_t begin, size_t end) {
        for (size_t at = begin; at < end; ++at) {
            FrameConnection& connection = _flushing[at].session->connection;
            connection.Flush();
            _flushing[at].unsent = connection.HasUnsent();
        }
    });
    for (const Flushing& flushed : _flushing) {
        if (flushed.unsent) _attention.push_back(flushed.id);
    }
}

void MiraboServer::Attend(std::span<const SessionId> ids) {
    _attending.clear();
    for (const SessionId id : ids) {
        if (const auto entry = _sessions.find(id); entry != _sessions.end()) _attending.push_back({entry});
    }
    if (_frames.size() < _attending.size()) _frames.resize(_attending.size());
    // Each connection alone: its socket, its frames and its heartbeat.
    _helpers.Share(_attending.size(), [this](size_t begin, size_t end) {
        for (size_t at = begin; at < end; ++at) {
            Attending& attending = _attending[at];
            const SessionId id = attending.entry->first;
            FrameConnection& connection = attending.entry->second.connection;
            const bool readable = std::ranges::binary_search(_readableSessions, id);
            attending.heard = connection.Exchange(_now, readable, _frames[at]);
            attending.failed = connection.Failure().has_value();
        }
    });
    // Hearing one session may end others, but forgets none but its own.
    for (size_t at = 0; at < _attending.size(); ++at) {
        const Attending& attending = _attending[at];
        Attended(attending.entry, _frames[at], attending.heard, attending.failed);
    }
}

void MiraboServer::Attended(Sessions::iterator entry, std::vector<Frame>& frames, size_t heard, bool failed) {
    auto& [id, session] = *entry;
    // A connection abandoned since it was read, for what another held, is heard no more.
    if (!failed && session.connection.Failure()) heard = 0;
    for (size_t at = 0; at < heard; ++at) Hear(id, session, frames[at]);
    KeepFewFrames(frames, heard + 1);
    _unfinishedBytes -= std::exchange(session.unfinishedBytes, session.connection.UnfinishedBytes());
    _unfinishedBytes += session.unfinishedBytes;
    while (_unfinishedBytes > _settings.maxUnfinishedBytes) DropLargestUnfinished();

    if (IsStranger(session) && _now >= session.deadline) Dismiss(id, session);
    const bool overdue = session.stage != Stage::Open && _now >= session.deadline;
    if (overdue || session.connection.Failure()) {
        Forget(entry);
    } else if (session.connection.HasUnsent()) {
        _attention.push_back(id);
    }
}

void MiraboServer::SetDeadline(Session& session, double deadline) {
    session.deadline = deadline;
    _nextSweep = std::min(_nextSweep, deadline);
}

void MiraboServer::Forget(Sessions::iterator entry) {
    _unfinishedBytes -= entry->second.unfinishedBytes;
    _newcomers.Remove(entry->first);
    _open.Remove(entry->first);
    _strangers.Remove(entry->first);
    if (const auto ended = _sessions.extract(entry); ended.mapped().wasOpened) SessionClosed(ended.key());
}

void MiraboServer::DropLargestUnfinished() {
    const auto largest = std::ranges::max_element(
        _sessions, {}, [](const auto& entry) { return entry.second.unfinishedBytes; });
    _unfinishedFull.Refused(_now);
    largest->second.connection.Abandon("It held too much of the unfinished frames");
    _unfinishedBytes -= std::exchange(largest->second.unfinishedBytes, 0);
    _attention.push_back(largest->first);
}

void MiraboServer::Reply(const Request& request, std::string_view body) {
    Send(request.session, Kind::Reply, request.id, "", body);
}

void MiraboServer::Fail(const Request& request, const MiraboError& error) {
    Send(request.session, Kind::Error, request.id, "", ToJson(error).Dump());
}

void MiraboServer::Push(SessionId session, std::string_view route, std::string_view body) {
    Send(session, Kind::Push, 0, route, body);
}

void MiraboServer::Kick(SessionId session) {
    const auto found = _sessions.find(session);
    if (found != _sessions.end() && found->second.stage == Stage::Open) Dismiss(session, found->second);
}

void MiraboServer::SignedIn(SessionId session) {
    if (const auto found = _sessions.find(session); found != _sessions.end()) found->second.signedIn = true;
    _strangers.Remove(session);
}

bool MiraboServer::IsStranger(const Session& session) const {
    return _settings.signInSeconds > 0.0 && session.stage == Stage::Open && !session.signedIn;
}

void MiraboServer::AcceptNewcomers(std::span<const SessionId> queues) {
    for (const SessionId queue : queues) {
        for (size_t accepted = 0; accepted < AcceptsPerQueue; ++accepted) {
            if (!AcceptNewcomer(_listener.Sockets()[queue - ListenerKey])) break;
        }
    }
}

bool MiraboServer::AcceptNewcomer(TcpSocket& listener) {
    std::optional<TcpSocket> socket = listener.Accept();
    if (!socket) return false;
    std::string address = socket->PeerAddress();
    std::string block = AddressBlock(address);
    MakeRoomForNewcomer(block);
    auto tls = _settings.tls ? std::optional(TlsSession::Accept(*_settings.tls)) : std::nullopt;
    _readable.Watch(*socket, ++_lastSessionId);
    _newcomers.Add(_lastSessionId, block);
    auto& session = _sessions
                        .emplace(_lastSessionId, Session{{std::move(*socket), std::move(tls), _now},
                                                         Stage::Greeting,
                                                         std::move(address),
                                                         std::move(block)})
                        .first->second;
    SetDeadline(session, _now + GreetingSeconds);
    return true;
}

std::string MiraboServer::AddressOf(SessionId session) const {
    const auto found = _sessions.find(session);
    return found != _sessions.end() ? found->second.address : std::string();
}

void MiraboServer::MakeRoomForNewcomer(const std::string& block) {
    if (_newcomers.Size() < _settings.maxNewcomers) return;
    _newcomersFull.Refused(_now);
    if (const auto victim = _newcomers.Victim(block)) Forget(_sessions.find(*victim));
}

bool MiraboServer::MakeRoomForSession(const std::string& block) {
    const size_t held = _open.Count(block);
    if (held >= _settings.sessionsPerAddress) {
        _addressFull.Refused(_now);
        return false;
    }
    if (_open.Size() < _settings.maxSessions) return true;
    _sessionsFull.Refused(_now);
    // A difference of one would have two blocks take each other's places back and forth.
    if (_open.Most() < held + 2) return false;
    const SessionId victim = *_open.Victim(block);
    Dismiss(victim, _sessions.at(victim));
    return true;
}

void MiraboServer::MakeRoomForStranger(const std::string& block) {
    if (_strangers.Size() < _settings.maxStrangers) return;
    _strangersFull.Refused(_now);
    if (const auto victim = _strangers.Victim(block)) Dismiss(*victim, _sessions.at(*victim));
}

void MiraboServer::KeepFewFrames(std::vector<Frame>& frames, size_t used) {
    // A flood of small frames, or one large one, must not hold its memory for good: each session read at once
    // keeps its own, so that each keeps a little.
    constexpr size_t KeptFrames = 16;
    constexpr size_t KeptBytes = 4096;
    if (frames.size() > KeptFrames) frames.resize(KeptFrames);
    size_t kept = 0;
    for (size_t at = 0; at < std::min(used, frames.size()); ++at) {
        kept += frames[at].body.capacity();
        if (kept > KeptBytes) {
            kept -= frames[at].body.capacity();
            std::string().swap(frames[at].body);
        }
    }
    if (_request.body.capacity() > KeptBytes) std::string().swap(_request.body);
}

void MiraboServer::Hear(SessionId id, Session& session, Frame& frame) {
    if (session.stage == Stage::Open && frame.kind == Kind::Request) {
        // Swapped rather than moved, so that the frame keeps the request's room for the next one.
        _request.session = id;
        _request.id = frame.id;
        _request.route.swap(frame.route);
        _request.body.swap(frame.body);
        Serve(_request);
    } else if (session.stage == Stage::Greeting && frame.kind == Kind::Handshake &&
               frame.id == ProtocolVersion && MakeRoomForSession(session.block)) {
        _newcomers.Remove(id);
        if (_settings.signInSeconds > 0.0) {
            MakeRoomForStranger(session.block);
            _strangers.Add(id, session.block);
            SetDeadline(session, _now + _settings.signInSeconds);
        }
        session.stage = Stage::Open;
        session.wasOpened = true;
        _open.Add(id, session.block);
        session.connection.Send({Kind::Welcome});
        SessionOpened(id, frame.body);
    } else if (session.stage != Stage::Leaving) {
        Dismiss(id, session);
    }
}

void MiraboServer::Serve(const Request& request) {
    try {
        Requested(request);
    } catch (const std::exception&) {
        // The exception's own words may quote the body, and with it a secret.
        Log::Error("The handler of a metagame request failed");
        Fail(request, {"500", "Internal server error"});
    }
}

void MiraboServer::Dismiss(SessionId id, Session& session) {
    _newcomers.Remove(id);
    _open.Remove(id);
    _strangers.Remove(id);
    session.connection.Send({Kind::Kick});
    session.stage = Stage::Leaving;
    SetDeadline(session, _now + LeavingSeconds);
    _attention.push_back(id);
}

void MiraboServer::Send(SessionId session, Frame::Kind kind, uint32_t id, std::string_view route,
                        std::string_view body) {
    const auto found = _sessions.find(session);
    if (found == _sessions.end() || found->second.stage != Stage::Open) return;
    found->second.connection.Queue(kind, id, route, body);
    if (_queued.empty() || _queued.back() != session) _queued.push_back(session);
}

}  // namespace velkor::mirabo
