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

void SendAdjustEventOnce(const std::string& token) {
    Preferences& preferences = Service<Preferences>();
    if (preferences.HasKey(token)) return;
    preferences.SetInt(token, 1);
    preferences.Save();
    Adjust::LogEvent(token);
}

}  // namespace velkor::analytics
