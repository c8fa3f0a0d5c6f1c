/*
 * Forwards the game's analytics calls to whichever implementation the current world has, or to
 * `NullAnalytics` when none was provided.
 */
#include "foundation/reporting/analytics.h"

#include "foundation/optional_service.h"

namespace velkor {
namespace {

// Looked up anew on each call, so an implementation provided later takes over from then on.
IAnalytics& Current() {
    return ServiceOr<IAnalytics, NullAnalytics>();
}

}  // namespace

// Reached through `Analytics::Initialize` when that comes before an implementation is provided, so
// the wrong order fails loudly.
void NullAnalytics::Initialize() {
    throw std::logic_error(
        "Cannot initialize NullAnalytics. You should wait for scene loading before calling Initialize.");
}

bool Analytics::Initialized() {
    return Current().Initialized();
}

std::string Analytics::AdId() {
    return Current().AdId();
}

std::string Analytics::ActivationDate() {
    return Current().ActivationDate();
}

bool Analytics::IsFirstSession() {
    return Current().IsFirstSession();
}

std::string Analytics::FirstInstallId() {
    return Current().FirstInstallId();
}

void Analytics::AddTrackingConsentListener(TrackingConsentListener listener) {
    Current().AddTrackingConsentListener(std::move(listener));
}

void Analytics::Initialize() {
    Current().Initialize();
}

void Analytics::SendEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) {
    Current().SendEvent(eventId, parameters, oneTime);
}

// Converts the JSON first and then takes the same path as `SendEvent`.
void Analytics::LogEvent(const std::string& eventId, const Json& parameters, bool oneTime) {
    SendEvent(eventId, ToEventParameters(parameters), oneTime);
}

}  // namespace velkor
