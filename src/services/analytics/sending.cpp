/*
 * Passes events on to the analytics and attribution services, dropping analytics events until
 * Analytics is initialized.
 */
#include "services/analytics/sending.h"

#include "engine/io/preferences.h"
#include "foundation/module_data.h"
#include "foundation/reporting/analytics.h"
#include "services/attribution/adjust.h"

namespace velkor::analytics {

const AttributionTokens& Tokens() {
    return ModuleData::Load<AttributionTokens>();
}

void SendEvent(const std::string& name, const EventParameters& parameters) {
    if (Analytics::Initialized()) Analytics::SendEvent(name, parameters, false);
}

void SendOneTimeEvent(const std::string& name, const EventParameters& parameters) {
    if (Analytics::Initialized()) Analytics::SendEvent(name, parameters, true);
}

// Does not depend on Analytics being initialized. The token itself is the preferences key.
void SendAdjustEvent(const std::string& eventToken, bool oneTime) {
    if (oneTime) {
        Preferences& preferences = Service<Preferences>();
        if (preferences.HasKey(eventToken)) return;
        // The mark is saved before the event is logged, so an interruption in between loses the
        // event rather than counting it twice.
        preferences.SetInt(eventToken, 1);
        preferences.Save();
    }
    Adjust::LogEvent(eventToken);
}

}  // namespace velkor::analytics
