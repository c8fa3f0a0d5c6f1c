#pragma once

#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "platform/system/device.h"

namespace velkor {

/// A machine of the test's own, whose date moves with the world's virtual clock.
class FakeDevice : public Device {
public:
    /// Also takes over the world's wall clock, in UTC.
    static FakeDevice& Install(World& world) {
        const auto device = std::make_shared<FakeDevice>();
        world.Provide<Device>(device);
        world.Service<WallClock>().SetSource([device] { return device->bootTime + device->Uptime(); });
        world.Service<WallClock>().SetUtcOffset(TimeSpan::Zero);
        return *device;
    }

    std::string RegionCode() const override { return region; }
    std::string LanguageCode() const override { return language; }
    int SdkLevel() const override { return sdkLevel; }
    TimeSpan Uptime() const override;

    std::string region = "BR";
    std::string language = "en";
    int sdkLevel = 34;
    DateTime bootTime{2024, 5, 6, 12};  ///< change it to set the date
    TimeSpan slept;                     ///< add to it to let time pass between frames
};

}  // namespace velkor
