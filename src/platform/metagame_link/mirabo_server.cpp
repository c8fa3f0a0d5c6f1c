#include "platform/metagame_link/mirabo_server.h"

#include "engine/core/log.h"
#include "engine/io/json_mapping.h"

namespace velkor::mirabo {
namespace {

using Kind = Frame::Kind;

constexpr double GreetingSeconds = 10.0;
/// Closing at once could reset the connection before the client has read its kick.
constexpr double LeavingSeconds = 2.0;

}  // namespace

MiraboServer::MiraboServer(Settings settings)
    : _settings(std::move(settings)), _listener(TcpSocket::Listen(_settings.port, _settings.reach)) {}

void MiraboServer::Poll(double now) {
    _now = now;
    AcceptNewcomers();
    for (auto next = _sessions.begin(); next != _sessions.end();) {
        const auto entry = next++;
        auto& [id, session] = *entry;
        for (Frame& frame : session.connection.Exchange(now)) Hear(id, session, std::move(frame));

        const bool overdue = session.stage != Stage::Open && now >= session.deadline;
        if (!overdue && !session.connection.Failure()) continue;
        if (const auto ended = _sessions.extract(entry); ended.mapped().wasOpened) SessionClosed(ended.key());
    }
}

void MiraboServer::Reply(const Request& request, std::string body) {
    Send(request.session, {Kind::Reply, request.id, "", std::move(body)});
}

void MiraboServer::Fail(const Request& request, const MiraboError& error) {
    Send(request.session, {Kind::Error, request.id, "", ToJson(error).Dump()});
}

void MiraboServer::Push(SessionId session, std::string route, std::string body) {
    Send(session, {Kind::Push, 0, std::move(route), std::move(body)});
}

void MiraboServer::Kick(SessionId session) {
    const auto found = _sessions.find(session);
    if (found != _sessions.end() && found->second.stage == Stage::Open) Dismiss(found->second);
}

void MiraboServer::AcceptNewcomers() {
    while (std::optional<TcpSocket> socket = _listener.Accept()) {
        if (_sessions.size() >= _settings.maxSessions) continue;
        auto tls = _settings.tls ? std::optional(TlsSession::Accept(*_settings.tls)) : std::nullopt;
        _sessions.emplace(
            ++_lastSessionId,
            Session{{std::move(*socket), std::move(tls), _now}, Stage::Greeting, _now + GreetingSeconds});
    }
}

void MiraboServer::Hear(SessionId id, Session& session, Frame frame) {
    if (session.stage == Stage::Open && frame.kind == Kind::Request) {
        Serve({id, frame.id, std::move(frame.route), std::move(frame.body)});
    } else if (session.stage == Stage::Greeting && frame.kind == Kind::Handshake &&
               frame.id == ProtocolVersion) {
        session.stage = Stage::Open;
        session.wasOpened = true;
        session.connection.Send({Kind::Welcome});
        SessionOpened(id, frame.body);
    } else if (session.stage != Stage::Leaving) {
        Dismiss(session);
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

void MiraboServer::Dismiss(Session& session) {
    session.connection.Send({Kind::Kick});
    session.stage = Stage::Leaving;
    session.deadline = _now + LeavingSeconds;
}

void MiraboServer::Send(SessionId session, const Frame& frame) {
    const auto found = _sessions.find(session);
    if (found != _sessions.end() && found->second.stage == Stage::Open) found->second.connection.Send(frame);
}

}  // namespace velkor::mirabo
