/*
 * Installs the local answers for analytics and consent on the native bridge before starting the
 * modules that use those components, so that the answers are in place when the first questions
 * come. The remaining modules start in turn.
 */
#include "services/service_modules.h"

#include "data/remote/ab_tests.h"
#include "data/remote/remote_config.h"
#include "engine/scene/world.h"
#include "foundation/reporting/gdpr_helper.h"
#include "services/analytics/module/analytics_impl.h"
#include "services/analytics/module/monitoring_binding.h"
#include "services/attribution/adjust.h"
#include "services/stand_ins/native_stand_ins.h"

namespace velkor {

void StartServiceModules() {
    InstallAnalyticsStandIn();
    InstallConsentStandIn();
    World::Current().Provide<IMonitoring>(std::make_shared<MonitoringAndroidBinding>());
    GDPRHelper::Initialize();
    AnalyticsImpl::Install();
    Adjust::Initialize();
    Service<RemoteConfig>().Initialize();
    Service<ABTest>().Initialize();
}

}  // namespace velkor
