#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "services/analytics/module/analytics_logger.h"

namespace velkor {

/// The analytics module's settings.
struct AnalyticsData {
    struct AnalyticsLogger {
        std::string logger;  ///< a class name, with or without dotted namespaces
        bool enable = false;

        void Fields(auto& field) {
            field("Logger", logger);
            field("Enable", enable);
        }
    };

    std::vector<AnalyticsLogger> availableAnalyticsLoggers;

    void Fields(auto& field) { field("AvailableAnalyticsLoggers", availableAnalyticsLoggers); }
};

/// The loggers that the settings may name, as a world's service.
struct AnalyticsLoggerRegistry {
    AnalyticsLoggerRegistry();

    std::map<std::string, std::function<std::shared_ptr<IAnalyticsLogger>()>> makers;
};

/// Hands each event to a list of loggers, in order. It holds at most one logger of each class.
class AnalyticsInternal {
public:
    void AddLogger(std::shared_ptr<IAnalyticsLogger> logger);
    void RemoveLogger(const IAnalyticsLogger& logger);
    void RemoveAllLoggers();

    /// Adds those that are enabled. One that cannot be made is reported and skipped.
    void SetupAvailableLoggers(const AnalyticsData& settings);

    /// An exception from a logger ends the round and reaches the caller.
    void LogEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) const;

    /// The class names, for diagnostics.
    std::string Names() const;

private:
    void AddByName(const std::string& name);

    std::vector<std::shared_ptr<IAnalyticsLogger>> _loggers;
};

}  // namespace velkor
