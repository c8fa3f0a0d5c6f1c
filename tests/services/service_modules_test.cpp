/*
 * Starts the service modules against a fake device and checks what reaches the native side through
 * the bridge: analytics, attribution, consent, crash reports, social events and support. The
 * bridge records each call, and most tests compare those arguments as JSON text. Much of the
 * behaviour depends on timing, since several services become ready only when a frame has passed.
 * That is why some tests call Start, which includes a step, and others start the modules and step
 * by themselves.
 */
#include "services/service_modules.h"

#include "data/remote/remote_config.h"
#include "engine/io/preferences.h"
#include "foundation/info/build_info.h"
#include "foundation/info/player_identity.h"
#include "foundation/module_data.h"
#include "foundation/reporting/gdpr_helper.h"
#include "platform/system/url_opener.h"
#include "services/analytics/module/analytics_impl.h"
#include "services/analytics/module/game_quality_analytics.h"
#include "services/attribution/adjust.h"
#include "services/crash/device_firebase_wrapper.h"
#include "services/social/facebook_sdk_wrapper.h"
#include "services/social/social_sdk.h"
#include "services/support/customer_support.h"
#include "store/iap/iap.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

struct ServiceModules : WorldTest {
    /// The arguments of each call to a method, as JSON text.
    std::vector<std::string> Calls(std::string_view component, std::string_view method) {
        std::vector<std::string> calls;
        for (const NativeCall& call : bridge.Calls(component, method)) {
            calls.push_back(Json::Array(call.arguments).Dump());
        }
        return calls;
    }

    // The step lets work queued at start-up finish. Tests that look at the state before that frame
    // call StartServiceModules directly.
    void Start() {
        StartServiceModules();
        Step();
    }

    // Members are initialised in declaration order, so the fake device is installed before the
    // bridge is looked up.
    FakeDevice& device = FakeDevice::Install(world);
    NativeBridge& bridge = Service<NativeBridge>();
};

TEST_F(ServiceModules, EventsReachTheServiceOnceTheModuleIsInstalled) {
    // Sent before any module is installed, so it is dropped and not queued: Early is absent from
    // the calls below.
    Analytics::SendEvent("Early");
    EXPECT_THROW(Analytics::Initialize(), std::logic_error);
    Start();
    Analytics::LogEvent("Race", Json::Parse(R"({"laps": 3, "won": true, "none": null, "blank": ""})"), true);
    for (const char* id : {"p1", ""}) Kelvo::PlayerProfile::SetPlayerId(id);

    // Values arrive as text, so 3 becomes "3" and true becomes "True", while null and blank
    // parameters are left out. That also empties AppUpdate's parameters on a first start, when
    // there is no old version.
    EXPECT_THAT(Calls("analytics", "LogEvent"),
                ElementsAre(R"(["AppUpdate",{},false])", R"(["Race",{"laps":"3","won":"True"},true])"));
    // The second, blank player id adds no header.
    EXPECT_THAT(Calls("analytics", "AddHeaderModifier"), ElementsAre(R"(["KelvoPlayerId","p1"])"));
    EXPECT_TRUE(Analytics::IsFirstSession());
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ServiceModules, ALaterSessionKeepsTheInstallAndReportsOnlyAnUpdate) {
    Start();
    const std::string installId = Analytics::FirstInstallId();
    // Copied now because BuildInfo is replaced below, and the update event must name this build as
    // the old one.
    const std::string firstBuild = BuildInfo::BuildNumber();
    const auto restart = [&] {
        // Imitates a relaunch: a fresh AnalyticsImpl is provided under both its own type and the
        // interface, sharing one owner, while the stored preferences stay.
        world.Provide<IAnalytics>(world.Provide(std::make_shared<AnalyticsImpl>()).shared_from_this());
        Analytics::Initialize();
        Step();
    };
    // Same build, so this second session sends no AppUpdate; the third, with the new build number,
    // does. Hence two events for three sessions.
    restart();
    world.Provide(std::make_shared<BuildInfo>("[BuildInfo]\nBuildNumber: 99999999"));
    restart();

    EXPECT_EQ(Analytics::FirstInstallId(), installId);
    EXPECT_FALSE(Analytics::IsFirstSession());
    EXPECT_EQ(Service<AnalyticsImpl>().SessionCount(), 3);
    EXPECT_THAT(Calls("analytics", "LogEvent"), ElementsAre(testing::_, HasSubstr('"' + firstBuild + '"')));
}

TEST_F(ServiceModules, BadLoggerSettingsAreSkipped) {
    // The maker and the settings have to be in place before Start, which creates the loggers from
    // them.
    Service<AnalyticsLoggerRegistry>().makers["Broken"] = []() -> std::shared_ptr<IAnalyticsLogger> {
        throw std::runtime_error("broken");
    };
    ModuleData::Load<AnalyticsData>().availableAnalyticsLoggers = {
        {"Broken", true},
        {"Kelvo.Modules.AnalyticsModule.ConsoleAnalyticsLogger", true},
        {"Unknown", true},
        {"ConsoleAnalyticsLogger", true},
        {"AmbrelAnalyticsLogger", true},
        {"CrashlyticsAnalyticsLogger", false}};
    Start();
    // Two entries end in ConsoleAnalyticsLogger, one of them with a namespace prefix, yet a single
    // console logger results. The throwing, unknown and disabled entries add none, and the names
    // do not come in the order of the settings.
    EXPECT_EQ(Service<AnalyticsImpl>().Loggers().Names(),
              "velkor::AmbrelAnalyticsLogger, velkor::ConsoleAnalyticsLogger");
    EXPECT_THAT(Calls("monitoring", "send"),
                testing::Contains(R"(["Analytics.faildToInstantiate",{"logger":"Broken"}])"));
}

TEST_F(ServiceModules, TheConsoleBindingServesWithoutTheServiceAndMasksItsKey) {
    std::vector<std::string> received;
    auto& console = Service<AmbrelConsoleLogger>();
    // Subscribed before the analytics module is installed, so that the first AppUpdate is caught.
    const auto watch = console.ReceivedEvent.Subscribe([&](const auto& id, const auto& parameters, bool) {
        received.push_back(id + " " + DescribeParameters(parameters));
    });
    AnalyticsImpl::Install();
    Step();
    auto& quality = Service<GameQualityAnalytics>();
    quality.StartMatchmaking();
    Run(1.5);
    // Cancelling closes the measurement and reports the 1.5 seconds as 1500 milliseconds. The
    // EndMatchmaking that follows has nothing open and sends no event.
    quality.CancelMatchmaking();
    quality.EndMatchmaking();
    // Listeners of the console see the blank OldVersion, which the analytics service is not sent.
    EXPECT_THAT(received,
                ElementsAre("AppUpdate OldVersion: \n", "KelvoMonitor_MatchmakeCancel elapsedTime: 1500\n"));

    console.Initialize("hush", false);
    EXPECT_FALSE(log.Contains("hush"));
}

TEST_F(ServiceModules, AttributionStopsAfterFourteenWholeDays) {
    ModuleData::Load<AdjustData>() = {"hush", {{"xiaomi", "tracker"}}};
    // Answers the vendor's preinstall check with yes, which selects the tracker configured for
    // that vendor.
    bridge.Implement("miui.os.MiuiInit", "isPreinstalledPAIPackage", [](const auto&) { return true; });
    StartServiceModules();
    // The start happens without waiting for a frame. The app token is configured as "hush" and
    // must not show up in the recorded arguments.
    EXPECT_THAT(Calls("attribution", "start"),
                ElementsAre(AllOf(HasSubstr(Analytics::FirstInstallId()),
                                  HasSubstr(R"("defaultTracker":"tracker")"), Not(HasSubstr("hush")))));
    // Fifteen days are 1,296,000 seconds. One second less is still fourteen whole days, so
    // attribution starts a second time; at exactly fifteen it does not, and the count stays at 2
    // on both passes.
    for (const int seconds : {1'295'999, 1'296'000}) {
        device.slept = TimeSpan::FromSeconds(seconds);
        Adjust::Initialize();
        EXPECT_THAT(Calls("attribution", "start"), SizeIs(2));
    }
}

TEST_F(ServiceModules, ConsentIsAskedOnlyWhereItAppliesAndUntilGranted) {
    device.region = "DE";
    std::vector<GDPRConsentStatus> resolved;
    const auto watch =
        GDPRHelper::OnConsentResolvedAction().Subscribe([&](auto s) { resolved.push_back(s); });
    Start();
    EXPECT_TRUE(GDPRHelper::ShouldAskForConsent());

    device.region = "BR";
    // Coming back from a pause makes the helper look at the region again, so leaving DE for BR
    // changes the status without a restart.
    world.PauseChanged(false);
    EXPECT_EQ(GDPRHelper::GetCurrentConsentStatus(), GDPRConsentStatus::ConsentNotApplicable);

    // The first is not a number and the second is no known status. Neither may resolve the
    // consent, which the single entry in the list at the end confirms.
    for (const char* garbage : {"yes", "9"}) {
        bridge.MessageReceived(GDPRHelper::MessageReceiver, "OnConsentResolved", garbage);
    }
    GDPRHelper::GrantConsent();
    Step();
    EXPECT_FALSE(GDPRHelper::ShouldAskForConsent());
    // Only the grant is announced; the change to ConsentNotApplicable was not.
    EXPECT_THAT(resolved, ElementsAre(GDPRConsentStatus::ConsentGranted));
}

TEST_F(ServiceModules, TheCrashLogGetsEarlyBreadcrumbsInOrderAndEachErrorOnce) {
    StartServiceModules();
    FirebaseWrapper::Log("early");
    FirebaseWrapper::SetPlayerId("p1");
    FirebaseWrapper::InitializeFirebase();
    // The repeated call must not set up the reporter twice: the custom keys below appear once
    // each.
    FirebaseWrapper::InitializeFirebase();
    // Nothing goes to the native side until a frame has passed; the breadcrumb and the player id
    // are held until then.
    EXPECT_THAT(bridge.Calls("crashes"), IsEmpty());
    Step();
    Log::Warning("mild");
    Log::Error("grave");
    // Extra frames give a repeated report of the error time to appear. The warning leaves no
    // breadcrumb.
    Step(3);

    EXPECT_THAT(Calls("crashes", "log"),
                ElementsAre(R"(["early"])", R"(["Event: AppUpdate - Timed: False\nParams:\nOldVersion: \n"])",
                            R"(["grave"])"));
    EXPECT_THAT(
        Calls("crashes", "setCustomKey"),
        ElementsAre(HasSubstr("PublicId"), HasSubstr("StartSessionDate"), HasSubstr("StartSessionTime")));
}

TEST_F(ServiceModules, RemoteConfigurationGovernsBreadcrumbsAndQuitting) {
    const auto exception = std::make_exception_ptr(std::runtime_error("boom"));
    FirebaseWrapper::InitializeFirebase();
    Step();
    Service<RemoteConfig>().UpdateLocalConfig(
        R"({"FirebaseWrapper": {"EnableLogs": false, "EnableQuitOnNonFatal": false}})");
    FirebaseWrapper::Log("dropped");
    FirebaseWrapper::HandleException(exception);
    // Switching off the logs silences plain breadcrumbs but not exceptions, so "boom" is still
    // recorded.
    EXPECT_THAT(Calls("crashes", "log"), ElementsAre(R"(["boom"])"));
    EXPECT_FALSE(world.IsQuitting());

    // An empty configuration brings back the defaults, under which the same exception quits with
    // exit code 1.
    Service<RemoteConfig>().UpdateLocalConfig("{}");
    FirebaseWrapper::HandleException(exception);
    EXPECT_EQ(world.ExitCode(), 1);
}

TEST_F(ServiceModules, AFailedDependencyCheckKeepsTheCrashReporterOff) {
    // Has to be set before the reporter is initialised, as that is when the answer is used.
    bridge.Implement("crashes", "checkDependencies", [](const auto&) { return "UnavailableMissing"; });
    FirebaseWrapper::InitializeFirebase();
    Step();
    FirebaseWrapper::Log("lost");
    EXPECT_TRUE(log.Contains("[FirebaseWrapper] Dependency error: UnavailableMissing"));
    EXPECT_THAT(Calls("crashes", "log"), IsEmpty());
}

TEST_F(ServiceModules, APurchaseIsReportedToTheSocialNetworkAtMostOnce) {
    FacebookSDKWrapper social;
    social.Init();
    social.Resume();
    // Comes before the SDK has finished starting, so this purchase is dropped and not sent later.
    social.LogPurchase(1.5, "EUR", {});
    Step();
    social.LogPurchase(2.5, "EUR", {});
    // With automatic logging on, purchases are no longer reported by hand, which avoids counting
    // them twice. Of the three purchases only 2.5 arrives, and its empty parameters become null.
    Service<SocialSdk>().SetAutoLogAppEventsEnabled(true);
    social.LogPurchase(3.5, "EUR", {});
    social.Resume();

    EXPECT_THAT(Calls("social", "logPurchase"), ElementsAre(R"([2.5,"EUR",null])"));
    EXPECT_THAT(Calls("social", "activateApp"), SizeIs(2));
}

TEST_F(ServiceModules, SupportFallsBackToTheWebUntilPurchasesAreReady) {
    ModuleData::Load<CustomerSupportData>() = {"hush", "app", "velkor", "help.test"};
    CustomerSupport support;
    // Purchases are not ready yet, so this does not install the native support SDK, and Show opens
    // the help page in the browser. Initialising again further down installs it, exactly once.
    support.Initialize();
    support.Show("settings");
    EXPECT_EQ(Service<UrlOpener>().LastOpened(), "https://help.test/velkor");

    Iap::Impl().Initialize({}, {});
    Iap::Impl().MarkAsPayingUser();
    support.Initialize();
    support.ShowSingleFAQ("settings", "q7");
    support.SetTicketExtraData(Json::Object({{"car", 1}}));
    support.SetTicketExtraData(Json::Object({{"car", 2}, {"tour", 3}}));
    EXPECT_THAT(Calls("support", "install"), ElementsAre(Not(HasSubstr("hush"))));
    EXPECT_THAT(Calls("support", "showSingleFAQ"), ElementsAre(HasSubstr(R"("paying_user":["b","True"])")));
    // Extra data is merged, and the first value of a key wins: car stays 1 although the second
    // call says 2, while the new key tour is added.
    EXPECT_EQ(Calls("support", "updateMetadata").back(), R"([{"car":1,"tour":3}])");
}

}  // namespace
}  // namespace velkor
