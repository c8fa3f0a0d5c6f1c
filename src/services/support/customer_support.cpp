/*
 * Opens the support screens through the native bridge and attaches player details and metadata to
 * them. Initialize must succeed first, after purchases are set up; without it, the Show methods
 * lead to the help centre on the web. The three Show methods share Open, which sends the analytics
 * event and adds the configuration. Metadata from both of its sources gathers in one set that is
 * sent whole at each update.
 */
#include "services/support/customer_support.h"

#include "data/remote/ab_tests.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "foundation/module_data.h"
#include "foundation/reporting/analytics.h"
#include "platform/system/native_bridge.h"
#include "platform/system/url_opener.h"
#include "services/support/zunov.h"
#include "store/iap/iap.h"

namespace velkor {
namespace {

constexpr int ScreenOrientationFullSensor = 10;

void Note(std::string_view text) {
    Log::Info("[CustomerSupport] {}", text);
}

// Pairs a text with its type tag, the form used for the custom issue fields below. The paying-user
// field has a tag of its own.
Json Line(std::string text) {
    return Json::Array({"sl", std::move(text)});
}

void OpenWebHelpCentre() {
    const auto& settings = ModuleData::Load<CustomerSupportData>();
    // Without a domain there is no address to build, so this leaves a log entry and opens nothing.
    if (settings.domain.empty()) return Note("No help centre is configured");
    Service<UrlOpener>().Open(
        fmt::format("https://{}/{}", settings.domain, Http::Escape(settings.helpshiftAppName)));
}

}  // namespace

void CustomerSupport::Initialize(std::function<std::string()> facebookIdProvider) {
    // The ticket fields ask the purchase module whether the player pays, so it has to be ready.
    // Returning here leaves the module marked as not installed, and the Show methods keep using
    // the web page.
    if (!Iap::Impl().Initialized()) {
        return Log::Error(
            "CustomerSupport: You must initialize Iap before using the customer support module");
    }
    _facebookIdProvider = std::move(facebookIdProvider);
    _installed = true;

    const auto& settings = ModuleData::Load<CustomerSupportData>();
    const Json config = Json::Object({{"screenOrientation", ScreenOrientationFullSensor}});
    Service<NativeBridge>().Call(NativeComponent, "install",
                                 {settings.domain, settings.helpshiftAndroidAppId, config},
                                 {settings.helpshiftApiKey});
    Note("Helpshift SDK installed!");
}

void CustomerSupport::Show(const std::string& placement) {
    Note("Will show FAQs");
    Open("KELVO_SHOW_PLAYER_SUPPORT", placement, "showFAQs", {});
}

void CustomerSupport::ShowFAQSection(const std::string& placement, const std::string& sectionPublishId) {
    Note("Will show FAQ Section");
    Open("KELVO_SHOW_PLAYER_SUPPORT_FAQ_SECTION", placement, "showFAQSection", {sectionPublishId});
}

void CustomerSupport::ShowSingleFAQ(const std::string& placement, const std::string& questionPublishId) {
    Note("Will show Single FAQ");
    Open("KELVO_SHOW_PLAYER_SUPPORT_SINGLE_FAQ", placement, "showSingleFAQ", {questionPublishId});
}

void CustomerSupport::SetTicketExtraData(const Json& extraData) {
    // An empty object would add nothing, so no call is made.
    if (extraData.Size() == 0) return;
    if (!_installed) return Note("Not setting metadata on iOS smaller than 10");
    SendMetadata(extraData);
    Note("Ticket extra data was set");
}

void CustomerSupport::UpdateHelpshiftMetadata() {
    const auto tests = Service<ABTest>().GetTests();
    Note(fmt::format("Adding {} ab tests to the ticket", tests.size()));
    Json entries = Json::Object();
    for (const ABTest::Test& test : tests) {
        Note("Abtest name: " + test.name);
        // A test "shop" in group "B" with version 2 becomes the key "abtest_shop" with the value
        // "group=B version=2". The prefix keeps test names apart from other metadata keys.
        entries["abtest_" + test.name] = fmt::format("group={} version={}", test.group, test.version);
    }
    SendMetadata(entries);
}

void CustomerSupport::Open(const std::string& eventId, const std::string& placement,
                           const std::string& method, std::vector<Json> arguments) {
    // The web route sends no analytics event and ignores the requested section or question.
    if (!_installed) return OpenWebHelpCentre();
    Analytics::SendEvent(eventId, {{"placement", placement}});
    // The configuration goes last, after the section or question id when there is one. It is built
    // anew at each opening, so the Facebook id and paying status are those of the moment.
    arguments.push_back(CreateConfigMap());
    Service<NativeBridge>().Call(NativeComponent, method, std::move(arguments));
}

Json CustomerSupport::CreateConfigMap() const {
    const Json fields =
        Json::Object({{"player_id", Line(ZUNOV::GetPlayerId())},
                      {"facebook_id", Line(_facebookIdProvider ? _facebookIdProvider() : "")},
                      {"adid", Line(Analytics::AdId())},
                      {"fiu", Line(Analytics::FirstInstallId())},
                      {"paying_user", Json::Array({"b", FormatValue(Iap::Impl().IsPayingUser())})},
                      {"activation_date", Line(Analytics::ActivationDate())}});
    return Json::Object({{"enableContactUs", "after_viewing_faqs"}, {"hs-custom-issue-field", fields}});
}

void CustomerSupport::SendMetadata(const Json& additions) {
    for (const auto& [key, value] : additions.Members()) {
        // The first value for a key stays: if "level" is held as 3, a later 5 is passed over,
        // while new keys are added.
        if (!_extraData.Contains(key)) _extraData[key] = value;
    }
    // Sends everything gathered so far, not just the additions, so test entries and ticket data go
    // out together.
    Service<NativeBridge>().Call(NativeComponent, "updateMetadata", {_extraData});
}

}  // namespace velkor
