#include "screens/home/bottom_bar_controller.h"
#include "screens/home/home_controller.h"
#include "screens/home/top_bar_controller.h"
#include "tests/screens/home/home_test_base.h"

namespace velkor {
namespace {

using HomeScreen = HomeTest;

TEST_F(HomeScreen, EntersWithBothBarsAndTheCard) {
    EnterHome();
    ASSERT_TRUE(navigator.State().Active());
    EXPECT_TRUE(Controller<HomeController>());
    EXPECT_TRUE(Controller<TopBarViewController>());
    EXPECT_TRUE(Controller<BottomBarController>());
}

}  // namespace
}  // namespace velkor
