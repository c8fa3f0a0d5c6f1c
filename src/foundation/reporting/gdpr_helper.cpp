#include "foundation/reporting/gdpr_helper.h"

#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "platform/system/native_bridge.h"

namespace velkor::GDPRHelper {
namespace {

struct Binding {
    Event<GDPRConsentStatus> ConsentResolved;
    Event<bool> ShouldAskUpdated;
    Subscription onMessage;
};

Json Call(const std::string& method) {
    return Service<NativeBridge>().Call(NativeComponent, method);
}

void OnMessage(std::string_view receiver, std::string_view method, std::string_view text) {
    if (receiver != MessageReceiver) return;
    if (method == "OnConsentResolved") {
        const auto status = EnumFromInteger<GDPRConsentStatus>(Text::Parse<int>(text).value_or(-1));
        if (status) OnConsentResolvedAction().Raise(*status);
    } else if (method == "OnShouldAskForConsentUpdated") {
        const std::string flag = Text::ToLower(Text::Trim(text));
        if (flag == "true" || flag == "false") OnShouldAskForConsentUpdatedAction().Raise(flag == "true");
    }
}

}  // namespace

void Initialize() {
    if (Initialized()) return;
    Service<Binding>().onMessage = Service<NativeBridge>().MessageReceived.Subscribe(OnMessage);
    Call("Init");
}

bool Initialized() {
    return static_cast<bool>(Service<Binding>().onMessage);
}

bool ShouldAskForConsent() {
    return Call("shouldAskForConsent") == Json(true);
}

void GrantConsent() {
    Call("grantConsent");
}

bool UserIsInGDPRCountry() {
    return Call("userIsInGDPRCountry") == Json(true);
}

GDPRConsentStatus GetCurrentConsentStatus() {
    const Json answer = Call("getCurrentConsentStatus");
    return EnumFromInteger<GDPRConsentStatus>(answer.IsInteger() ? answer.AsInt64() : -1)
        .value_or(GDPRConsentStatus::ConsentUnknown);
}

const Event<GDPRConsentStatus>& OnConsentResolvedAction() {
    return Service<Binding>().ConsentResolved;
}

const Event<bool>& OnShouldAskForConsentUpdatedAction() {
    return Service<Binding>().ShouldAskUpdated;
}

}  // namespace velkor::GDPRHelper
