#pragma once

#include "foundation/reporting/event_parameters.h"

namespace velkor {

/// Where a world's monitoring events go.
class IMonitoring {
public:
    virtual ~IMonitoring() = default;
    virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
};

class NullMonitoring final : public IMonitoring {
public:
    void LogEvent(const std::string&, const EventParameters&) override {}
};

/// Reports one module's health, as events named "ID.EVENT".
class Monitor {
public:
    explicit Monitor(std::string id, EventParameters defaultParameters = {})
        : _id(std::move(id)), _defaultParameters(std::move(defaultParameters)) {}

    /// The given parameters win over the defaults.
    void LogEvent(std::string_view eventId, const EventParameters& parameters = {}) const;

private:
    std::string _id;
    EventParameters _defaultParameters;
};

}  // namespace velkor
