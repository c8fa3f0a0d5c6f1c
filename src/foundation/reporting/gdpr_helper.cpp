/*
 * Connects the game with the native consent component. Questions go straight through `Call` and
 * use its answer at once, whereas changes arrive as text messages, which the binding parses into
 * typed events and the helper raises again for the game. Both objects are services of the world.
 * `Initialize` links them and has to run before a message can reach the game's listeners; the
 * questions do not check for it.
 */
#include "foundation/reporting/gdpr_helper.h"

#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "platform/system/native_bridge.h"

namespace velkor::GDPRHelper {
namespace {

Json Call(const std::string& method) {
    return Service<NativeBridge>().Call(NativeComponent, method);
}

/// The native consent component's side: it starts the component and turns the messages that the
/// component sends to its receiver into events.
struct AndroidGDPRHelperBinding {
    Event<GDPRConsentStatus> OnConsentResolvedBindingAction;
    Event<bool> OnShouldAskForConsentUpdatedBindingAction;
    Subscription onMessage;

    void Initialize() {
        // Subscribes before "Init" goes out, so that a message sent while the component starts is
        // not missed. The check keeps a repeated call from subscribing twice.
        if (!onMessage) {
            onMessage = Service<NativeBridge>().MessageReceived.Subscribe(
                [this](std::string_view receiver, std::string_view method, std::string_view text) {
                    if (receiver == MessageReceiver) OnMessage(method, text);
                });
        }
        Call("Init");
    }

    /// A text that is no status, or no "True" or "False", raises nothing.
    void OnMessage(std::string_view method, std::string_view text) const {
        if (method == "OnConsentResolved") {
            // The text is the status's number: "2" raises `ConsentGranted`, while text that does
            // not parse becomes -1, which names no status.
            const auto status = EnumFromInteger<GDPRConsentStatus>(Text::Parse<int>(text).value_or(-1));
            if (status) OnConsentResolvedBindingAction.Raise(*status);
        } else if (method == "OnShouldAskForConsentUpdated") {
            const std::string flag = Text::ToLower(Text::Trim(text));
            if (flag == "true" || flag == "false")
                OnShouldAskForConsentUpdatedBindingAction.Raise(flag == "true");
        }
    }
};

/// What the game hears: the binding's events, passed on once the helper is initialised.
struct Helper {
    Event<GDPRConsentStatus> OnConsentResolvedAction;
    Event<bool> OnShouldAskForConsentUpdatedAction;
    Subscriptions fromBinding;
    bool initialized = false;
};

}  // namespace

void Initialize() {
    Helper& helper = Service<Helper>();
    if (helper.initialized) return;
    AndroidGDPRHelperBinding& binding = Service<AndroidGDPRHelperBinding>();
    // The forwarding is in place before the binding starts, or events raised during the start
    // would be lost.
    helper.fromBinding += binding.OnConsentResolvedBindingAction.Subscribe(
        [&helper](GDPRConsentStatus status) { helper.OnConsentResolvedAction.Raise(status); });
    helper.fromBinding += binding.OnShouldAskForConsentUpdatedBindingAction.Subscribe(
        [&helper](bool shouldAsk) { helper.OnShouldAskForConsentUpdatedAction.Raise(shouldAsk); });
    binding.Initialize();
    helper.initialized = true;
}

bool Initialized() {
    return Service<Helper>().initialized;
}

bool ShouldAskForConsent() {
    // Only a JSON true counts; a null or any other answer reads as false.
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
    // An answer that is no integer becomes -1, and so ends as `ConsentUnknown` like a number
    // outside the enum.
    return EnumFromInteger<GDPRConsentStatus>(answer.IsInteger() ? answer.AsInt64() : -1)
        .value_or(GDPRConsentStatus::ConsentUnknown);
}

const Event<GDPRConsentStatus>& OnConsentResolvedAction() {
    return Service<Helper>().OnConsentResolvedAction;
}

const Event<bool>& OnShouldAskForConsentUpdatedAction() {
    return Service<Helper>().OnShouldAskForConsentUpdatedAction;
}

}  // namespace velkor::GDPRHelper
