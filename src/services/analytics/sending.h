/*
 * Gives the event files one way to send and one way to write values. Callers build their
 * parameters with ValueOf, then pass them to SendEvent or SendOneTimeEvent. Attribution goes
 * separately: a token from Tokens() is handed to SendAdjustEvent.
 */
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/text_format.h"
#include "foundation/reporting/event_parameters.h"

/// What the event families of the sink share.
namespace velkor::analytics {

/// The attribution service's name for each thing that it counts.
struct AttributionTokens {
    std::string race8;
    std::string purchase;
    std::string highPurchase;
    std::string midPurchase;
    std::string lowPurchase;
    std::string unlockTour2;
    std::string unlockTour3;
    std::string unlockCar2;
    std::string unlockCar3;
    std::string upgradeCarLevel2;
    std::string upgradeCarLevel3;
    std::string upgradeFirstCarModule;
    std::string upgradeSecondCarModule;
    std::string finishGameplayTutorial;
    std::string rateGamePopUp;

    // Ties each member to its key in the module data by passing the visitor both. A new token
    // needs a line here as well as a member, or it stays empty.
    void Fields(auto& field) {
        field("AdjustRace8Token", race8);
        field("AdjustPurchaseToken", purchase);
        field("AdjustHighPurchaseToken", highPurchase);
        field("AdjustMidPurchaseToken", midPurchase);
        field("AdjustLowPurchaseToken", lowPurchase);
        field("AdjustUnlockTour2Token", unlockTour2);
        field("AdjustUnlockTour3Token", unlockTour3);
        field("AdjustUnlockCar2Token", unlockCar2);
        field("AdjustUnlockCar3Token", unlockCar3);
        field("AdjustUpgradeCarLevel2Token", upgradeCarLevel2);
        field("AdjustUpgradeCarLevel3Token", upgradeCarLevel3);
        field("AdjustUpgradeFirstCarModuleToken", upgradeFirstCarModule);
        field("AdjustUpgradeSecondCarModuleToken", upgradeSecondCarModule);
        field("AdjustFinishGameplayTutorialToken", finishGameplayTutorial);
        field("AdjustRateGamePopUpToken", rateGamePopUp);
    }
};

const AttributionTokens& Tokens();

void SendEvent(const std::string& name, const EventParameters& parameters = {});
// The one-time flag is passed on to Analytics, whereas SendAdjustEvent keeps its own mark in the
// preferences.
void SendOneTimeEvent(const std::string& name, const EventParameters& parameters = {});

/// A one-time token is counted once for each install.
void SendAdjustEvent(const std::string& eventToken, bool oneTime);

/// A parameter's text.
template <class T>
std::string ValueOf(const T& value) {
    // Enums with names are sent as text, so reordering their values does not change what the
    // events say.
    if constexpr (NamedEnum<T>) {
        return std::string(EnumName(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        // Seven significant digits: 1234.56789 becomes "1234.568", and 12345678.0 becomes
        // "1.234568E+07".
        return fmt::format("{:.7G}", value);
    } else {
        return FormatValue(value);
    }
}

}  // namespace velkor::analytics
