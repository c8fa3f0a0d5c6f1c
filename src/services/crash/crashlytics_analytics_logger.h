#pragma once

#include "services/analytics/module/analytics_logger.h"
#include "services/crash/firebase_wrapper.h"

namespace velkor {

/// Leaves each analytics event as a breadcrumb in the crash log.
class CrashlyticsAnalyticsLogger final : public IAnalyticsLogger {
public:
    void LogEvent(const std::string& eventId, const EventParameters& parameters, bool timed) override {
        FirebaseWrapper::Log(FormatText("Event: {0} - Timed: {1}\nParams:\n{2}", eventId, timed,
                                        DescribeParameters(parameters)));
    }
};

}  // namespace velkor
