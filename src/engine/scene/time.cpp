/*
 * Forwards each call to the clock of the world that is current at that moment, so no state is kept
 * here.
 */
#include "engine/scene/time.h"

#include "engine/scene/world.h"

namespace velkor::Time {

double Now() {
    return World::Current().Clock().Now();
}
float Delta() {
    return World::Current().Clock().Delta();
}
double FixedNow() {
    return World::Current().Clock().FixedNow();
}
float StepFraction() {
    return World::Current().Clock().StepFraction();
}
float UnscaledDelta() {
    return World::Current().Clock().UnscaledDelta();
}
double RealNow() {
    return World::Current().Clock().RealNow();
}
float Scale() {
    return World::Current().Clock().scale;
}
void SetScale(float scale) {
    // A negative scale becomes 0: -0.5 stops game time and does not run it backwards.
    World::Current().Clock().scale = std::max(scale, 0.0f);
}
int64_t FrameCount() {
    return World::Current().Clock().FrameCount();
}

}  // namespace velkor::Time
