/*
 * Answers the consent component's calls on the native bridge from the device's region and one
 * stored key. The status is not kept but worked out at each request. "Init" and "grantConsent"
 * return an empty result, and the outcome follows as messages to the game.
 */
#include "engine/core/text_format.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "foundation/info/device_info.h"
#include "foundation/reporting/gdpr_helper.h"
#include "platform/system/native_bridge.h"
#include "services/stand_ins/native_stand_ins.h"

namespace velkor {
namespace {

using enum GDPRConsentStatus;

constexpr std::string_view GrantedKey = "ConsentStandIn.Granted";

/// The European Economic Area and the United Kingdom.
constexpr std::string_view Countries[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR",
                                          "GB", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV",
                                          "MT", "NL", "NO", "PL", "PT", "RO", "SE", "SI", "SK"};

bool ConsentApplies() {
    return std::ranges::count(Countries, Region::Id()) > 0;
}

GDPRConsentStatus Status() {
    // A stored grant comes before the region, so it still holds after the device moves to a
    // country outside the list. The key's presence is what counts, not its value.
    if (Service<Preferences>().HasKey(GrantedKey)) return ConsentGranted;
    return ConsentApplies() ? ConsentUnknown : ConsentNotApplicable;
}

Json ReportNextFrame() {
    // Posted so that the native call returns before its messages arrive. The status is read when
    // the posted work runs, not when it is queued.
    World::Current().Post([] {
        const auto& send = Service<NativeBridge>().MessageReceived;
        const GDPRConsentStatus status = Status();
        send(GDPRHelper::MessageReceiver, "OnShouldAskForConsentUpdated",
             FormatValue(status == ConsentUnknown));
        // An unknown status has nothing resolved to report yet. Region "DE" without a grant sends
        // just the first message, with true; after a grant it sends false and then the granted
        // status.
        if (status == ConsentUnknown) return;
        send(GDPRHelper::MessageReceiver, "OnConsentResolved", FormatValue(static_cast<int>(status)));
    });
    return {};
}

Json Grant() {
    // Written before the report is queued, so that the status found there is already the granted
    // one.
    Service<Preferences>().SetInt(GrantedKey, 1);
    Service<Preferences>().Save();
    return ReportNextFrame();
}

}  // namespace

void InstallConsentStandIn() {
    const auto answer = [](const char* method, auto value) {
        Service<NativeBridge>().Implement(GDPRHelper::NativeComponent, method,
                                          [value](const auto&) { return Json(value()); });
    };
    answer("Init", ReportNextFrame);
    answer("shouldAskForConsent", [] { return Status() == ConsentUnknown; });
    answer("grantConsent", Grant);
    answer("userIsInGDPRCountry", ConsentApplies);
    answer("getCurrentConsentStatus", [] { return static_cast<int>(Status()); });
}

}  // namespace velkor
