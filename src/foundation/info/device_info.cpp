#include "foundation/info/device_info.h"

#include "engine/scene/world.h"
#include "platform/system/device.h"

namespace velkor {
namespace {

/// The HUD asks for the region every frame, so it is read again only when the game pauses or resumes.
struct RegionCache {
    RegionCache() { Update(); }

    void Update() {
        const Device& device = Service<Device>();
        id = device.RegionCode();
        locale = device.LanguageCode();
        timeZone = device.TimeZone();
    }

    std::string id;
    std::string locale;
    std::string timeZone;
    Subscription onPause = World::Current().PauseChanged.Subscribe([this](bool) { Update(); });
};

}  // namespace

std::string Region::Id() {
    return Service<RegionCache>().id;
}

std::string Region::Locale() {
    return Service<RegionCache>().locale;
}

std::string Region::TimeZone() {
    return Service<RegionCache>().timeZone;
}

std::string DeviceInfo::DeviceModel() {
    return Service<Device>().Model();
}

std::string DeviceInfo::SystemVersion() {
    return Service<Device>().SystemVersion();
}

int DeviceInfo::SdkVersion() {
    return Service<Device>().SdkLevel();
}

}  // namespace velkor
