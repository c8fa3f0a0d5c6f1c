#include "metagame/economy/player_actions.h"

#include "metagame/providers/providers.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

/// Answers every request with one error, as the link or the backend gives it, and notes the routes sent.
class FailingClient final : public NullMetagameClient {
public:
    explicit FailingClient(std::string failure) : code(std::move(failure)) {}

    bool IsConnected() const override { return true; }
    Task<RawReply> Request(std::string route, Json) override {
        routes.push_back(std::move(route));
        return Completed(RawReply{ErrorResponse{code, "failed"}});
    }

    std::string code;
    std::vector<std::string> routes;
};

struct PlayerActionsTest : WorldTest {
    std::shared_ptr<Providers> ProvidersOver(const std::shared_ptr<FailingClient>& client) const {
        return std::make_shared<Providers>(client, ConfigDatabase::BuiltIn());
    }
    std::shared_ptr<PlayerActions> ActionsOver(const std::shared_ptr<FailingClient>& client) const {
        return std::make_shared<PlayerActions>(MakeProfile(), ProvidersOver(client),
                                               ConfigDatabase::BuiltIn());
    }
    static Subscription Counting(const PlayerActions& actions, int& told) {
        return actions.OnDisagreed().Subscribe([&told](const ErrorResponse&, ActionKind) { ++told; });
    }
};

// Whoever holds the actions, as every screen does, listens for a refusal and cannot tell one of its own.
template <class Actions>
concept TellsARefusal =
    requires(Actions& actions) { actions.OnDisagreed()(ErrorResponse{}, ActionKind::Purchase); };
static_assert(!TellsARefusal<PlayerActions>);

TEST_F(PlayerActionsTest, OnlyTheBackendsOwnErrorIsARefusal) {
    for (const auto& [code, refused] :
         {std::pair{"409", true}, std::pair{"500", true}, std::pair{"unreadable_error", true},
          std::pair{"not_sent", false}, std::pair{"timeout", false}, std::pair{"connection_lost", false},
          std::pair{"424", false}, std::pair{"000", false}}) {
        SCOPED_TRACE(code);
        const auto client = std::make_shared<FailingClient>(code);
        const auto actions = ActionsOver(client);
        int told = 0;
        const Subscription counting = Counting(*actions, told);
        EXPECT_TRUE(actions->EquipCar(actions->Profile().activeCarId).Done());
        Step();
        EXPECT_EQ(client->routes.size(), 1u);
        EXPECT_EQ(told, refused ? 1 : 0);
    }
}

/// A reconnect gives the same copy's actions another link; what they know of the copy goes with them both
/// ways, until a copy of its own replaces it.
TEST_F(PlayerActionsTest, TheActionsOfOneCopyOverEveryLinkTellOneRefusalAndEachStepOnce) {
    const auto first = std::make_shared<FailingClient>("409");
    const auto actions = ActionsOver(first);
    const auto second = std::make_shared<FailingClient>("409");
    const auto over = actions->Over(ProvidersOver(second));
    int told = 0;
    const Subscription counting = Counting(*over, told);

    actions->CompleteTutorialStep("IntroStep");
    Step();
    EXPECT_EQ(told, 1) << "heard on the link before the reconnect's";
    over->CompleteTutorialStep("IntroStep");
    EXPECT_TRUE(over->EquipCar(over->Profile().activeCarId).Done());
    Step();
    EXPECT_EQ(first->routes.size() + second->routes.size(), 2u) << "the step once, and the change";
    EXPECT_EQ(told, 1);

    const auto anew =
        std::make_shared<PlayerActions>(MakeProfile(), ProvidersOver(second), ConfigDatabase::BuiltIn());
    int toldAnew = 0;
    const Subscription countingAnew = Counting(*anew, toldAnew);
    anew->CompleteTutorialStep("IntroStep");
    Step();
    EXPECT_EQ(toldAnew, 1) << "a copy that the backend's word has replaced disagrees anew";
}

}  // namespace
}  // namespace velkor
