/*
 * Implements the two bindings. The native one turns each method into a named call on its bridge
 * component, with the arguments packed as JSON and the results converted back. The console one
 * writes a line instead, and for everything but the install info raises an event with the same
 * arguments, so that listeners can follow the calls. Its install info is just an id that it
 * generates and keeps in the preferences.
 */
#include "services/analytics/module/ambrel_binding.h"

#include "engine/io/json_mapping.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "foundation/unique_id.h"
#include "platform/system/native_bridge.h"
#include "services/analytics/module/analytics_logger.h"

namespace velkor {
namespace {

constexpr std::string_view DebugFiuKey = "Kelvo.Analytics.DebugFIU";

Json CallNative(const std::string& method, std::vector<Json> arguments = {}) {
    return Service<NativeBridge>().Call(AmbrelAndroidLogger::NativeComponent, method, std::move(arguments));
}

}  // namespace

bool AmbrelAndroidLogger::IsAvailable() {
    // `Init` stands for the whole component; the other methods are not probed.
    return Service<NativeBridge>().Implements(NativeComponent, "Init");
}

// The key is ignored: only the debug flag crosses the bridge.
void AmbrelAndroidLogger::Initialize(std::string_view, bool isDebugBuild) {
    CallNative("Init", {isDebugBuild});
}

void AmbrelAndroidLogger::LogEvent(const std::string& eventId, const EventParameters& parameters,
                                   bool oneTime) {
    // Repeats are not filtered on this side; `oneTime` travels with the event.
    CallNative("LogEvent", {eventId, HashMapFromDictionary(parameters), oneTime});
}

void AmbrelAndroidLogger::SetHeaderModifier(const std::string& key, const std::string& value) {
    // The native method has a name of its own, so renaming the C++ one must leave this text alone.
    CallNative("AddHeaderModifier", {key, value});
}

InstallInfo AmbrelAndroidLogger::ReadInstallInfo() {
    // The braces evaluate from left to right, so the native calls go out in the order written. The
    // version arrives as an integer and is stored as text: 120 becomes "120".
    return {.adId = FromJson<std::string>(CallNative("getAdvertisingId")),
            .isFirstSession = FromJson<bool>(CallNative("IsFirstRun")),
            .activationDate = FromJson<std::string>(CallNative("GetActivationDate")),
            .isReinstall = FromJson<bool>(CallNative("IsReinstall")),
            .sessionCount = FromJson<int>(CallNative("GetSessionCount")),
            .firstInstallId = FromJson<std::string>(CallNative("GetFirstInstallId")),
            .firstInstallAppVersion = std::to_string(FromJson<int>(CallNative("GetFirstInstallAppVersion")))};
}

void AmbrelConsoleLogger::ClearFiu() {
    // The next `ReadInstallInfo` generates a new id, but a record that a logger has already stored
    // keeps the old one.
    Service<Preferences>().DeleteKey(DebugFiuKey);
}

void AmbrelConsoleLogger::Initialize(std::string_view apiKey, bool isDebugBuild) {
    // A key that is given shows up as a fixed mark, never as its own text; an empty one leaves no
    // trace in the line.
    AnalyticsHelper::Log("[AmbrelConsoleLogger] Initialize {0}isDebugBuild:{1}",
                         apiKey.empty() ? "" : "apiKey:*** ", isDebugBuild);
    InitializedEvent.Raise();
}

void AmbrelConsoleLogger::LogEvent(const std::string& eventId, const EventParameters& parameters,
                                   bool oneTime) {
    AnalyticsHelper::Log("[AmbrelConsoleLogger] LogEvent eventId:{0} oneTime:{1}\nparameters: {2}", eventId,
                         oneTime, DescribeParameters(parameters));
    ReceivedEvent.Raise(eventId, parameters, oneTime);
}

void AmbrelConsoleLogger::SetHeaderModifier(const std::string& key, const std::string& value) {
    AnalyticsHelper::Log("[AmbrelConsoleLogger] SetHeaderModifier key:{0} value:{1}", key, value);
    HeaderModifiedEvent.Raise(key, value);
}

InstallInfo AmbrelConsoleLogger::ReadInstallInfo() {
    Preferences& preferences = Service<Preferences>();
    // Generated on the first read only, so later reads return the same id until `ClearFiu`. The
    // fields not named below keep their defaults, such as a session count of 0.
    if (!preferences.HasKey(DebugFiuKey)) preferences.SetString(DebugFiuKey, UniqueId::Generate().ToString());
    return {.firstInstallId = preferences.GetString(DebugFiuKey)};
}

void AmbrelConsoleLogger::CleanupEvents() {
    InitializedEvent.Clear();
    ReceivedEvent.Clear();
    HeaderModifiedEvent.Clear();
}

}  // namespace velkor
