#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace velkor {

enum class GDPRConsentStatus { ConsentUnknown, ConsentNotApplicable, ConsentGranted, ConsentNotGranted };
VELKOR_ENUM_NAMES(GDPRConsentStatus, ConsentUnknown, ConsentNotApplicable, ConsentGranted, ConsentNotGranted);

/// The player's consent to the processing of their data, kept by a component behind the native bridge.
/// Without that component the status is unknown and there is nothing to ask.
namespace GDPRHelper {

inline constexpr const char* NativeComponent = "consent";
/// The receiver that the component's messages name.
inline constexpr const char* MessageReceiver = "AndroidGDPRHelperBinding";

/// Only the first call does anything.
void Initialize();
bool Initialized();

bool ShouldAskForConsent();
void GrantConsent();
bool UserIsInGDPRCountry();
GDPRConsentStatus GetCurrentConsentStatus();

const Event<GDPRConsentStatus>& OnConsentResolvedAction();
const Event<bool>& OnShouldAskForConsentUpdatedAction();

}  // namespace GDPRHelper
}  // namespace velkor
