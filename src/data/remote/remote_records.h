#pragma once

#include <string>

#include "data/remote/remote_config_factory.h"
#include "engine/scene/world.h"

namespace velkor {

/// Gives a record, which names its `RootElement` in the remote document, its factory in the current world.
template <typename Record>
struct RemoteRecord {
    static RemoteConfigFactory<Record>& DefaultFactory() { return Service<Factory>(); }

    /// The override if there is one, else the document's record, else the defaults.
    static Record Get() { return *DefaultFactory().Get(); }

private:
    struct Factory : RemoteConfigFactory<Record> {
        Factory() : RemoteConfigFactory<Record>(std::string(Record::RootElement)) {}
    };
};

struct ClientMatchRecordRemoteConfig : RemoteRecord<ClientMatchRecordRemoteConfig> {
    static constexpr std::string_view RootElement = "ClientMatchRecordRemoteConfig";

    bool record = false;
    bool keepCarStates = false;

    void Fields(auto& field) {
        field("Record", record);
        field("KeepCarStates", keepCarStates);
    }
};

struct FTUECarRemoteConfig : RemoteRecord<FTUECarRemoteConfig> {
    static constexpr std::string_view RootElement = "FTUECarRemoteConfig";

    /// The car that a new player is lent for the intro race.
    std::string introStepCarId = "1ee09ee7-e034-e4e3-899e-a036c41e4dbc";

    void Fields(auto& field) { field("IntroStepCarId", introStepCarId); }
};

struct ForceUpdateRemoteConfig : RemoteRecord<ForceUpdateRemoteConfig> {
    static constexpr std::string_view RootElement = "ForceUpdateOverride";

    bool showForceUpdate = false;

    void Fields(auto& field) { field("ShowForceUpdate", showForceUpdate); }
};

struct AdsRemoteConfig : RemoteRecord<AdsRemoteConfig> {
    static constexpr std::string_view RootElement = "AdsConfig";

    int racesToShowInterstitial = 3;
    int racesStartOffset = 0;  ///< the race count at start-up

    void Fields(auto& field) {
        field("RacesToShowInterstitial", racesToShowInterstitial);
        field("RacesStartOffset", racesStartOffset);
    }
};

struct RateMeConfigOverride : RemoteRecord<RateMeConfigOverride> {
    static constexpr std::string_view RootElement = "RateMeOverride";

    bool displayPopUp = true;
    bool filterBadReviews = false;

    void Fields(auto& field) {
        field("DisplayPopUp", displayPopUp);
        field("FilterBadReviews", filterBadReviews);
    }
};

struct CustomAccountRecoverRemoteConfig : RemoteRecord<CustomAccountRecoverRemoteConfig> {
    static constexpr std::string_view RootElement = "AccountRecover";

    bool settingsButtonEnabled = false;

    void Fields(auto& field) { field("SettingsButtonEnabled", settingsButtonEnabled); }
};

}  // namespace velkor
