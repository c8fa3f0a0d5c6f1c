/*
 * Starts the client in a test world and checks what it leaves with the platform's services: the
 * calls the native bridge recorded for the social component, and the screen's keep-awake flag.
 */
#include "app/game_client.h"

#include "engine/input/screen.h"
#include "platform/system/native_bridge.h"
#include "services/analytics/velkor_analytics.h"
#include "services/social/social_sdk.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using GameClientTest = WorldTest;

TEST_F(GameClientTest, TheSocialNetworkHearsOfConsentPurchasesAndEachReturnFromAPause) {
    const auto count = [](std::string_view method) {
        return Service<NativeBridge>().Calls(SocialSdk::NativeComponent, method).size();
    };
    GameClient& client = GameClient::Start();
    Step();
    client.Game().analytics->PurchaseIap(5, "gems");
    world.PauseChanged(true);
    world.PauseChanged(false);

    EXPECT_EQ(count("setAdvertiserTrackingEnabled"), 1u);
    EXPECT_EQ(count("logPurchase"), 1u);
    EXPECT_EQ(count("activateApp"), 2u) << "the start, and the return";
}

TEST_F(GameClientTest, KeepsTheScreenAwake) {
    // Checked before the start, so that the flag found raised below can only have been raised by
    // Start.
    ASSERT_FALSE(Service<Screen>().keepAwake);
    GameClient::Start();
    EXPECT_TRUE(Service<Screen>().keepAwake) << "a race may go on for minutes without a touch";
}

}  // namespace
}  // namespace velkor
