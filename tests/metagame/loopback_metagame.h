#pragma once

#include "metagame/client/mirabo_metagame_client.h"
#include "platform/metagame_link/mirabo_server.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {

/// A metagame server on loopback that answers only when the test does, and a client for it.
class LoopbackMetagameTest : public WorldTest {
public:
    using Request = mirabo::MiraboServer::Request;

    LoopbackMetagameTest() {
        server.Requested.Connect([this](const Request& request) { requests.push_back(request); });
        server.SessionOpened.Connect([this](auto id, const std::string& options) {
            session = id;
            handshake = options;
        });
    }

    bool Connect() { return AwaitInRealTime(client->Connect("127.0.0.1", server.Port())); }

    /// Waits for a request that the test has not seen yet.
    Request NextRequest() {
        RunUntilInRealTime([this] { return _seen < requests.size(); }, 20.0);
        return requests.at(_seen++);
    }

    mirabo::MiraboServer server{{}};
    std::vector<Request> requests;
    mirabo::MiraboServer::SessionId session = 0;  ///< the latest
    std::string handshake;
    std::shared_ptr<MiraboMetagameClient> client = std::make_shared<MiraboMetagameClient>();

private:
    size_t _seen = 0;
    Subscription _polling = world.On(Phase::LateUpdate).Subscribe([this] { server.Poll(Time::RealNow()); });
};

}  // namespace velkor
