#pragma once

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "foundation/reporting/event_parameters.h"

namespace velkor {

/// One destination of the analytics events.
class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;
    virtual void LogEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) = 0;
};

namespace AnalyticsHelper {

/// The module's diagnostics: debug lines, whatever they report, as none of it concerns the player.
void Log(std::string_view format, const auto&... arguments) {
    velkor::Log::Write(LogLevel::Debug, FormatText(format, arguments...));
}

}  // namespace AnalyticsHelper

/// Writes each event to the diagnostics and sends it nowhere.
class ConsoleAnalyticsLogger final : public IAnalyticsLogger {
public:
    void LogEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) override {
        AnalyticsHelper::Log("[ConsoleAnalyticsLogger] LogEvent eventId:{0} oneTime:{1}\nparameters: {2}",
                             eventId, oneTime, DescribeParameters(parameters));
    }
};

}  // namespace velkor
