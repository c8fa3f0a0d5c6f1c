/*
 * Puts one binding, picked at construction, behind a gate that opens at the end of `Initialize`.
 * Until then events and header values are dropped with a diagnostic line, and readers of the
 * install info get a default-constructed record. `Initialize` reads the real record once, and
 * later readers share that stored copy.
 */
#include "services/analytics/module/ambrel_analytics_logger.h"

#include "engine/scene/world.h"

namespace velkor {
namespace {

template <class Binding>
IAmbrelBinding& Use(std::string_view name) {
    AnalyticsHelper::Log("[AmbrelAnalyticsLogger] Using ambrel logger: {0}", name);
    return Service<Binding>();
}

}  // namespace

AmbrelAnalyticsLogger::AmbrelAnalyticsLogger()
    : _binding(AmbrelAndroidLogger::IsAvailable() ? Use<AmbrelAndroidLogger>("AmbrelAndroidLogger")
                                                  : Use<AmbrelConsoleLogger>("AmbrelConsoleLogger")) {}

void AmbrelAnalyticsLogger::Initialize(bool isDebugBuild) {
    _binding.Initialize({}, isDebugBuild);
    // Read after the binding has started, as `IAmbrelBinding` demands, and before the flag is set,
    // so that an initialised logger has its record.
    _install = _binding.ReadInstallInfo();
    _initialized = true;
    AnalyticsHelper::Log("[AmbrelAnalyticsLogger] Ambrel SDK initialized");
}

const InstallInfo& AmbrelAnalyticsLogger::Install() const {
    CheckInitialized("returning default value");
    // Returned in both cases; the check only adds the diagnostic line.
    return _install;
}

void AmbrelAnalyticsLogger::SetHeaderModifier(const std::string& key, const std::string& value) {
    if (CheckInitialized("skipping")) _binding.SetHeaderModifier(key, value);
}

void AmbrelAnalyticsLogger::LogEvent(const std::string& eventId, const EventParameters& parameters,
                                     bool oneTime) {
    if (CheckInitialized("skipping")) _binding.LogEvent(eventId, parameters, oneTime);
}

bool AmbrelAnalyticsLogger::CheckInitialized(std::string_view otherwise) const {
    if (!_initialized)
        AnalyticsHelper::Log("[AmbrelAnalyticsLogger] Ambrel SDK not initialized, {0}.", otherwise);
    return _initialized;
}

}  // namespace velkor
