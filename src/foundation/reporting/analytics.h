#pragma once

#include <functional>

#include "foundation/reporting/event_parameters.h"

namespace velkor {

using TrackingConsentListener = std::function<void(bool consent)>;

/// Takes the game's analytics events, and knows about this install.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual bool Initialized() const = 0;
    virtual std::string AdId() const = 0;
    virtual std::string ActivationDate() const = 0;
    virtual bool IsFirstSession() const = 0;
    virtual std::string FirstInstallId() const = 0;
    virtual void AddTrackingConsentListener(TrackingConsentListener listener) = 0;
    virtual void Initialize() = 0;
    virtual void SendEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) = 0;
};

class NullAnalytics final : public IAnalytics {
public:
    bool Initialized() const override { return false; }
    std::string AdId() const override { return {}; }
    std::string ActivationDate() const override { return {}; }
    bool IsFirstSession() const override { return false; }
    std::string FirstInstallId() const override { return {}; }
    void AddTrackingConsentListener(TrackingConsentListener) override {}
    /// Throws `std::logic_error`: the real module has to be installed first.
    void Initialize() override;
    void SendEvent(const std::string&, const EventParameters&, bool) override {}
};

/// The `IAnalytics` that was provided to the current world; until then, the do-nothing twin.
namespace Analytics {

bool Initialized();
std::string AdId();
std::string ActivationDate();
bool IsFirstSession();
std::string FirstInstallId();
void AddTrackingConsentListener(TrackingConsentListener listener);
void Initialize();
void SendEvent(const std::string& eventId, const EventParameters& parameters = {}, bool oneTime = false);
/// Takes a JSON object with values of any kind, and leaves out its nulls.
void LogEvent(const std::string& eventId, const Json& parameters, bool oneTime = false);

}  // namespace Analytics
}  // namespace velkor
