/*
 * Feeds key states to the controller and checks the steering angle, thrust and brake that it
 * reports.
 */
#include "car/input/digital_input_controller.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(DigitalInputControllerTest, SteeringRampsOutStopsAtTheLockAndComesBackToTheCentre) {
    // The moves run on one controller, so each starts from the angle that the last one left.
    // Holding right gives 12.5 degrees in 0.5 s, or 25 a second; at that rate 3 s of left would
    // pass -25, but the lock stops it. Both keys together ease back to the centre, as no key does,
    // but more slowly.
    const struct {
        bool left, right;
        float seconds, degrees;
    } moves[] = {{false, true, 0.5f, 12.5f},
                 {false, false, 0.15f, 6.25f},
                 {false, false, 1.0f, 0.0f},
                 {true, false, 3.0f, -25.0f},
                 {true, true, 0.75f, -12.5f}};
    DigitalInputController controller{DigitalInputController::Times()};
    for (const auto& move : moves) {
        controller.HandleSteering(move.left, move.right, 1.0f, move.seconds);
        EXPECT_NEAR(controller.GetUserInput().steeringAngle, move.degrees, 0.01f);
    }
}

TEST(DigitalInputControllerTest, TheThrottleWinsOverTheBrake) {
    DigitalInputController controller{DigitalInputController::Times()};
    controller.HandleThrottle(true, true);
    EXPECT_EQ(controller.GetUserInput(), UserInput{.thrust = 1.0f});
    controller.HandleThrottle(true, false);
    EXPECT_EQ(controller.GetUserInput(), UserInput{.brakeIntensity = 1.0f});
    controller.HandleThrottle(false, false);
    EXPECT_EQ(controller.GetUserInput(), UserInput{});
}

}  // namespace
}  // namespace velkor
