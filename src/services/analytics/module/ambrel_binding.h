#pragma once

#include "engine/core/event.h"
#include "foundation/reporting/event_parameters.h"

namespace velkor {

/// What the analytics service knows of this install.
struct InstallInfo {
    std::string adId;
    bool isFirstSession = false;
    std::string activationDate;
    bool isReinstall = false;
    int sessionCount = 0;
    std::string firstInstallId;
    std::string firstInstallAppVersion;
};

/// The analytics service as one platform offers it.
class IAmbrelBinding {
public:
    virtual ~IAmbrelBinding() = default;

    /// The key may be empty.
    virtual void Initialize(std::string_view apiKey, bool isDebugBuild) = 0;
    virtual void LogEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) = 0;
    /// Sets a value that goes with every later event.
    virtual void SetHeaderModifier(const std::string& key, const std::string& value) = 0;
    /// Valid after `Initialize`, and the same for the rest of the session.
    virtual InstallInfo ReadInstallInfo() = 0;
};

/// The service behind the native bridge.
class AmbrelAndroidLogger final : public IAmbrelBinding {
public:
    static constexpr const char* NativeComponent = "analytics";

    static bool IsAvailable();

    void Initialize(std::string_view apiKey, bool isDebugBuild) override;
    void LogEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) override;
    void SetHeaderModifier(const std::string& key, const std::string& value) override;
    InstallInfo ReadInstallInfo() override;
};

/// For runs without that service: it writes diagnostics and raises events. A world's is
/// `Service<AmbrelConsoleLogger>()`.
class AmbrelConsoleLogger final : public IAmbrelBinding {
public:
    /// Forgets the made-up install id.
    static void ClearFiu();

    void Initialize(std::string_view apiKey, bool isDebugBuild) override;
    void LogEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) override;
    void SetHeaderModifier(const std::string& key, const std::string& value) override;
    InstallInfo ReadInstallInfo() override;

    void CleanupEvents();

    Event<> InitializedEvent;
    Event<const std::string&, const EventParameters&, bool> ReceivedEvent;
    Event<const std::string&, const std::string&> HeaderModifiedEvent;
};

}  // namespace velkor
