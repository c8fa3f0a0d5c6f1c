/*
 * Adds the test's `slept` span to `Time::RealNow` as the uptime.
 */
#include "tests/platform/system/fake_device.h"

#include "engine/scene/time.h"

namespace velkor {

TimeSpan FakeDevice::Uptime() const {
    return slept + TimeSpan::FromSeconds(Time::RealNow());
}

}  // namespace velkor
