#pragma once

#include "services/analytics/module/ambrel_binding.h"
#include "services/analytics/module/analytics_logger.h"

namespace velkor {

/// The logger of the analytics service. Until it is initialised it drops events and knows nothing.
class AmbrelAnalyticsLogger final : public IAnalyticsLogger {
public:
    /// Takes the native binding where there is one, else the console's.
    AmbrelAnalyticsLogger();

    void Initialize(bool isDebugBuild);
    bool Initialized() const { return _initialized; }

    const InstallInfo& Install() const;

    void SetHeaderModifier(const std::string& key, const std::string& value);
    void LogEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) override;

private:
    bool CheckInitialized(std::string_view otherwise) const;

    IAmbrelBinding& _binding;
    InstallInfo _install;
    bool _initialized = false;
};

}  // namespace velkor
