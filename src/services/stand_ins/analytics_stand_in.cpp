/*
 * Answers the analytics component's questions on the native bridge from values kept in the
 * preferences. The "Init" call runs BeginSession, which creates the install data once and counts
 * the session; the other answers read what it stored, so "Init" has to come first.
 */
#include "engine/core/text.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "foundation/info/build_info.h"
#include "foundation/unique_id.h"
#include "platform/system/native_bridge.h"
#include "services/analytics/module/ambrel_binding.h"
#include "services/stand_ins/native_stand_ins.h"

namespace velkor {
namespace {

constexpr std::string_view SessionCountKey = "AnalyticsStandIn.SessionCount";
constexpr std::string_view InstallIdKey = "AnalyticsStandIn.FirstInstallId";
constexpr std::string_view ActivationDateKey = "AnalyticsStandIn.ActivationDate";
constexpr std::string_view FirstBuildKey = "AnalyticsStandIn.FirstBuild";

Preferences& Store() {
    return Service<Preferences>();
}

Json BeginSession() {
    // The install id stands for the whole group: once it exists, the activation date and first
    // build are not written again.
    if (!Store().HasKey(InstallIdKey)) {
        Store().SetString(InstallIdKey, UniqueId::Generate().ToString());
        Store().SetString(ActivationDateKey, Service<WallClock>().UtcNow().ToString("yyyy-MM-dd"));
        // A build number that does not parse as an integer is stored as 0.
        Store().SetInt(FirstBuildKey, Text::Parse<int>(BuildInfo::BuildNumber()).value_or(0));
    }
    // Limiting the old count first keeps the addition from overflowing: 0 becomes 1, a negative
    // count also becomes 1, and INT32_MAX stays INT32_MAX.
    Store().SetInt(SessionCountKey, std::clamp(Store().GetInt(SessionCountKey), 0, INT32_MAX - 1) + 1);
    Store().Save();
    return {};
}

}  // namespace

void InstallAnalyticsStandIn() {
    // The function is kept and called at each request, so an answer reflects the preferences at
    // that time and not at installation.
    const auto answer = [](const char* method, auto value) {
        Service<NativeBridge>().Implement(AmbrelAndroidLogger::NativeComponent, method,
                                          [value](const auto&) { return Json(value()); });
    };
    answer("Init", BeginSession);
    answer("getAdvertisingId", [] { return ""; });
    // Stays true through the whole first session, since the count next changes at the following
    // "Init".
    answer("IsFirstRun", [] { return Store().GetInt(SessionCountKey) == 1; });
    answer("GetActivationDate", [] { return Store().GetString(ActivationDateKey); });
    answer("IsReinstall", [] { return false; });
    answer("GetSessionCount", [] { return Store().GetInt(SessionCountKey); });
    answer("GetFirstInstallId", [] { return Store().GetString(InstallIdKey); });
    answer("GetFirstInstallAppVersion", [] { return Store().GetInt(FirstBuildKey); });
}

}  // namespace velkor
