/*
 * Starts the attribution SDK through the native bridge while an install is young, and passes
 * events and opening links on to it. `Adjust::Initialize` sets up analytics, asks `FirstInstall`
 * for the install's age and, unless that is too great, builds a JSON config and sends it with the
 * token from the settings. The age rests on a timestamp kept in the preferences, which the first
 * query writes.
 */
#include "services/attribution/adjust.h"

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "foundation/info/build_info.h"
#include "foundation/module_data.h"
#include "foundation/reporting/analytics.h"
#include "platform/system/native_bridge.h"

namespace velkor {
namespace {

constexpr std::string_view FirstInstallKey = "adjust_first_install";
constexpr int64_t SecondsInOneDay = 86'400;
constexpr int64_t LastActiveDay = 14;

namespace XiaomiValidator {

/// Whether the device came with this copy installed; false on any other maker's device.
bool IsPreInstall() {
    try {
        // Only a JSON `true` counts as a preinstall; any other answer compares unequal.
        return Service<NativeBridge>().Call("miui.os.MiuiInit", "isPreinstalledPAIPackage",
                                            {BuildInfo::BundleIdentifier()}) == Json(true);
    } catch (const std::exception& error) {
        Log::Debug("Failed to determine if it is a Xiaomi preinstall. Exception: {}", error.what());
        return false;
    }
}

}  // namespace XiaomiValidator

/// Credits a copy that the manufacturer installed to its tracker, when the settings give one.
void AddPreInstallTracker(Json& config, std::string_view manufacturerName) {
    const std::string tracker = ModuleData::Load<AdjustData>().GetTrackerForManufacturer(manufacturerName);
    if (!tracker.empty()) config["defaultTracker"] = tracker;
}

void InitializeAdjust(std::string_view environment, std::string_view logLevel) {
    const AdjustData& settings = ModuleData::Load<AdjustData>();
    Json config = Json::Object({{"environment", environment},
                                {"logLevel", logLevel},
                                {"externalDeviceId", Analytics::FirstInstallId()},
                                {"adNetworkAttribution", false}});
    if (XiaomiValidator::IsPreInstall()) AddPreInstallTracker(config, EnumName(AndroidManufacturer::Xiaomi));

    NativeBridge& bridge = Service<NativeBridge>();
    // Added before `start`, so that the parameter is already in place when the native side begins.
    bridge.Call(Adjust::NativeComponent, "addSessionParameter", {"fiu", Analytics::FirstInstallId()});
    bridge.Call(Adjust::NativeComponent, "start", {config}, {settings.androidToken});
}

}  // namespace

std::string AdjustData::GetTrackerForManufacturer(std::string_view name) const {
    for (const auto& [manufacturer, tracker] : preInstallTrackers) {
        // The first match wins, so a second entry for the same maker is not reached.
        if (Text::EqualsIgnoreCase(manufacturer, name)) return tracker;
    }
    return {};
}

void Adjust::Initialize() {
    // Runs before the age check, so analytics is set up on old installs as well;
    // `InitializeAdjust` then reads the install id from it.
    Analytics::Initialize();
    // Whole days, rounded down: at 1,295,999 s the quotient is 14 and the start goes ahead, at
    // 1,296,000 s it is 15 and the start is skipped.
    if (FirstInstall::GetSecondsSinceFirstInstall() / SecondsInOneDay > LastActiveDay) {
        return Log::Debug("Adjust not initialized after 14 days");
    }
    InitializeAdjust("production", "suppress");
    Log::Debug("Adjust initialized");
}

void Adjust::LogEvent(const std::string& eventToken) {
    Service<NativeBridge>().Call(NativeComponent, "trackEvent", {eventToken});
}

void Adjust::AppWillOpen(const std::string& url) {
    Service<NativeBridge>().Call(NativeComponent, "appWillOpenUrl", {url});
}

int64_t FirstInstall::GetSecondsSinceFirstInstall() {
    const int64_t now = Service<WallClock>().LocalNow().ToUnixSeconds();
    Preferences& preferences = Service<Preferences>();
    const auto first = Text::Parse<int64_t>(preferences.GetString(FirstInstallKey));
    // A missing, unparsable or negative timestamp falls through, and the count restarts from now.
    // With 1,000,000 stored and a clock at 1,086,400, the result is 86,400.
    if (first && *first >= 0) return now - *first;
    preferences.SetString(FirstInstallKey, std::to_string(now));
    preferences.Save();
    return 0;
}

}  // namespace velkor
