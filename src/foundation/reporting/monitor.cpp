/*
 * Merges a monitor's default parameters with those of the event and sends them to the world's
 * monitoring, or to `NullMonitoring`, which drops them.
 */
#include "foundation/reporting/monitor.h"

#include <fmt/core.h>

#include "foundation/optional_service.h"

namespace velkor {

void Monitor::LogEvent(std::string_view eventId, const EventParameters& parameters) const {
    EventParameters merged = _defaultParameters;
    for (const auto& [key, value] : parameters) merged[key] = value;
    ServiceOr<IMonitoring, NullMonitoring>().LogEvent(fmt::format("{}.{}", _id, eventId), merged);
}

}  // namespace velkor
