#pragma once

#include <functional>

#include "engine/io/json.h"

namespace velkor {

/// The help centre's settings.
struct CustomerSupportData {
    std::string helpshiftApiKey;
    std::string helpshiftAndroidAppId;
    std::string helpshiftAppName;
    std::string domain;

    void Fields(auto& field) {
        field("HelpshiftApiKey", helpshiftApiKey);
        field("HelpshiftAndroidAppId", helpshiftAndroidAppId);
        field("HelpshiftAppName", helpshiftAppName);
        field("Domain", domain);
    }
};

/// Opens the help centre with what is known of the player, as `Service<CustomerSupport>()`. Until it is
/// initialised, it opens the web site instead.
class CustomerSupport {
public:
    static constexpr const char* NativeComponent = "support";

    /// In-app purchases must be initialised first. The provider of the social-network id may be empty.
    void Initialize(std::function<std::string()> facebookIdProvider = {});

    void Show(const std::string& placement);
    void ShowFAQSection(const std::string& placement, const std::string& sectionPublishId);
    void ShowSingleFAQ(const std::string& placement, const std::string& questionPublishId);

    /// Adds a JSON object's members to every later ticket. A key keeps its first value.
    void SetTicketExtraData(const Json& extraData);
    /// Adds the running A/B tests likewise.
    void UpdateHelpshiftMetadata();

private:
    void Open(const std::string& eventId, const std::string& placement, const std::string& method,
              std::vector<Json> arguments);
    Json CreateConfigMap() const;
    void SendMetadata(const Json& additions);

    bool _installed = false;
    std::function<std::string()> _facebookIdProvider;
    Json _extraData = Json::Object();
};

}  // namespace velkor
