/*
 * Opens a connection step by step, one `Poll` at a time. A detached thread looks the name up, then
 * the addresses are tried in order, each with a `FrameConnection` that sends the greeting at once.
 * The first attempt to reach its peer goes to the caller; once the list is empty, `Poll` throws
 * the last failure.
 */
#include "platform/metagame_link/dialer.h"

#include <thread>

namespace velkor::mirabo {
namespace {

/// How long an address that does not answer may keep the next one waiting.
constexpr double AttemptSeconds = 5.0;

}  // namespace

Dialer::Dialer(std::string host, int port, std::optional<TlsContext> tls, Frame greeting)
    : _host(std::move(host)), _port(port), _tls(std::move(tls)), _greeting(std::move(greeting)) {
    if (TcpSocket::IsNumericAddress(_host)) {
        _untried = {_host};
        return;
    }
    // A look-up cannot be cancelled, so its thread shares nothing with us and may outlive us.
    std::packaged_task lookup([name = _host] { return TcpSocket::Resolve(name); });
    // Unlike one from `std::async`, this future does not block in its destructor, so a dialer can
    // go away in the middle of a look-up.
    _lookup = lookup.get_future();
    std::thread(std::move(lookup)).detach();
}

std::optional<FrameConnection> Dialer::Poll(double now, std::vector<Frame>& heard) {
    if (_lookup.valid()) {
        if (_lookup.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
        _untried = _lookup.get();
    }
    while (!_attempt) TryNextAddress(now);

    heard = _attempt->Exchange(now);
    if (_attempt->HasReachedPeer()) return std::exchange(_attempt, std::nullopt);
    if (_attempt->Failure()) _lastFailure = *_attempt->Failure();
    // The last address has no time limit here: giving up on it would gain nothing.
    if (_attempt->Failure() || (!_untried.empty() && now - _attemptStart > AttemptSeconds)) _attempt.reset();
    return std::nullopt;
}

void Dialer::TryNextAddress(double now) {
    if (_untried.empty()) throw SocketError(_lastFailure);
    const std::string address = _untried.front();
    _untried.erase(_untried.begin());
    try {
        _attempt.emplace(TcpSocket::Connect(address, _port),
                         _tls ? std::optional(TlsSession::Connect(*_tls, _host)) : std::nullopt, now);
        _attempt->Send(_greeting);
        _attemptStart = now;
    } catch (const SocketError& error) {
        _lastFailure = error.what();
    }
}

}  // namespace velkor::mirabo
