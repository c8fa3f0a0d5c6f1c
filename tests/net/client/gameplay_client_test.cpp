/*
 * Checks how a GameplayClient reports losses, errors and refusals at the different stages of a
 * join. The scripted transport answers Connect before it returns, Deliver plays a message from the
 * server, and raising lost or error plays a failure. The fixture connects in its constructor, so a
 * test starts with a join that is pending until PrepareMatch is delivered. After that a loss leads
 * to new attempts, whose failure is collected in givenUp and not in joinFailures.
 */
#include "net/client/gameplay_client.h"

#include <map>

#include "net/messages/encoded_body.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A transport whose server is the test.
struct ScriptedTransport final : IClient {
    Event<>& OnDisconnectedHandler() override { return lost; }
    Event<int>& OnErrorHandler() override { return error; }
    void Connect(const std::string&, int, ConnectSuccess success, ConnectFailure failure) override {
        ++attempts;
        // Set before the callbacks, which run inside this call and may already ask IsConnected or
        // call Disconnect.
        connected = reachable;
        reachable ? success() : failure(ConnectError::Closed);
    }
    bool IsConnected() const override { return connected; }
    // Raises no lost event, so a deliberate disconnect does not look like a loss to the client.
    void Disconnect() override { connected = false; }
    void ForceDisconnect() override { lost(); }
    void Dispose() override {}
    void Send(MessageType, const IMessageBase&) override {}
    void SendUnreliable(MessageType, const IMessageBase&) override {}
    void OnBody(MessageType type, BodyHandler handler) override { handlers[type] = std::move(handler); }
    void RemoveHandler(MessageType type) override { handlers.erase(type); }

    void Deliver(MessageType type, const IMessageBase& message) {
        const EncodedBody body(message);
        KcpNetworkReaderWrapper reader(body.bytes);
        // A copy, since the handler may remove or replace its own map entry while it runs. at()
        // throws if no handler is registered for the type.
        const BodyHandler handler = handlers.at(type);
        handler(reader);
    }

    bool reachable = true;
    bool connected = false;
    int attempts = 0;
    std::map<MessageType, BodyHandler> handlers;
    Event<> lost;
    Event<int> error;
};

class GameplayClientTest : public WorldTest {
public:
    GameplayClientTest() {
        client->OnUnableToReconnectHandler.Connect([this](int code) {
            givenUp.push_back(code);
            client->Disconnect();
        });
        Connect();
    }

    void Connect() {
        client->Connect(UniqueId::Generate(),
                        {.failure = [this](const auto& error) { joinFailures.push_back(error.code); }});
    }

    void JoinAndLoseTheServer() {
        transport->Deliver(GameplayMsg::PrepareMatch, PrepareMatchMessage());
        // Forgets the fixture's own connect, so that attempts counts the rejoins alone.
        transport->attempts = 0;
        transport->reachable = false;
        transport->lost();
    }

    std::vector<int> joinFailures;
    std::vector<int> givenUp;
    // Must stay above client, whose initializer passes it on: members are initialized in the order
    // of their declaration.
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::shared_ptr<GameplayClient> client =
        std::make_shared<GameplayClient>(UniqueId::Generate(), "server", 1, transport);
};

TEST_F(GameplayClientTest, ALossBeforeTheServerAnswersFailsTheJoinAndStartsNoRejoin) {
    transport->lost();
    Run(10.0);
    EXPECT_THAT(joinFailures, ElementsAre(520));
    EXPECT_EQ(transport->attempts, 1);
}

TEST_F(GameplayClientTest, AnErrorFailsAPendingJoinAndIsOtherwiseAnEvent) {
    std::vector<int> errors;
    client->OnErrorHandler.Connect([&](int code) { errors.push_back(code); });
    transport->error(7);
    EXPECT_FALSE(transport->connected);

    // The error ended the first join, so a second one has to get past PrepareMatch before an error
    // can reach the event.
    Connect();
    transport->Deliver(GameplayMsg::PrepareMatch, PrepareMatchMessage());
    transport->error(8);
    EXPECT_THAT(joinFailures, ElementsAre(7));
    EXPECT_THAT(errors, ElementsAre(8));
}

TEST_F(GameplayClientTest, ItGivesUpAfterFourAttemptsThreeSecondsApart) {
    JoinAndLoseTheServer();
    // The tries fall due near 3, 6, 9 and 12 seconds, so 11.5 seconds see three of them, and the
    // fourth, whose failure ends it, is still ahead.
    Run(11.5);
    EXPECT_EQ(transport->attempts, 3);
    EXPECT_THAT(givenUp, IsEmpty());
    Run(20.0);
    EXPECT_EQ(transport->attempts, 4);
    EXPECT_THAT(givenUp, ElementsAre(520));
    EXPECT_THAT(joinFailures, IsEmpty());
}

TEST_F(GameplayClientTest, ARefusalEndsTheAttemptsAtOnce) {
    JoinAndLoseTheServer();
    Run(4.0);
    transport->reachable = true;
    // The first try, near 3 seconds, failed. The second, near 6, reaches the server and now waits
    // for its answer.
    Run(3.0);
    ConnectionErrorMessage refusal;
    refusal.code = 404;
    transport->Deliver(GameplayMsg::JoinMatchError, refusal);
    EXPECT_THAT(givenUp, ElementsAre(404));
    Run(20.0);
    EXPECT_EQ(transport->attempts, 2);
}

}  // namespace
}  // namespace velkor
