/*
 * Wraps a metagame client so that callers can't tell the difference, while derived proxies answer
 * or delay some of the calls. Events of the inner client are raised again on the proxy.
 */
#include "metagame/client/client_proxies.h"

#include "engine/core/random.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

constexpr double DepartureSpacingSeconds = 0.02;

}  // namespace

AClientProxy::AClientProxy(std::shared_ptr<IMetagameClient> client) : _client(std::move(client)) {
    _relays += _client->OnConnected.Subscribe([this] { OnConnected(); });
    // Each member pointer picks the same event on both sides: the inner client's is subscribed to,
    // the proxy's is raised by reference.
    for (const auto event : {&IMetagameClient::OnDisconnected, &IMetagameClient::OnFailedToConnect,
                             &IMetagameClient::OnKicked}) {
        _relays += (*_client.*event).Subscribe(std::cref(this->*event));
    }
}

Task<RawReply> OverrideResponseProxy::Request(std::string route, Json body) {
    const auto found = _routesResponse.find(route);
    if (found == _routesResponse.end()) return _client->Request(std::move(route), std::move(body));
    return Completed(RawReply{std::nullopt, found->second});
}

Task<bool> ThrottleProxy::Connect(std::string host, int port) {
    // The local copy keeps the inner client alive if the proxy goes during the wait; nothing after
    // it touches this.
    const auto client = _client;
    co_await RealSeconds(NextDelaySeconds());
    co_return co_await client->Connect(std::move(host), port);
}

Task<RawReply> ThrottleProxy::Request(std::string route, Json body) {
    const auto client = _client;
    co_await RealSeconds(NextDelaySeconds());
    co_return co_await client->Request(std::move(route), std::move(body));
}

double ThrottleProxy::NextDelaySeconds() {
    const double now = Time::RealNow();
    Random& random = Service<Random>();
    const double resend = _line.Drops(random) ? 2.0 * _line.latency : 0.0;
    const double oneWay = _line.Delay(random) + resend;
    // If the last departure is 0.5 s ahead and oneWay is 0.3, the delay is 0.52, so this one
    // leaves 0.02 s after it.
    const double delay = std::max(oneWay, std::max(_lastDeparture - now, 0.0) + DepartureSpacingSeconds);
    _lastDeparture = now + delay;
    return delay;
}

}  // namespace velkor
