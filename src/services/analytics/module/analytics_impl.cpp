/*
 * Starts the analytics module and routes events into its list of loggers. `Install` puts the
 * module behind `Analytics` and has it initialised; `Initialize` fills the list, starts the Ambrel
 * logger and leaves the player's id and the update report to the first input phase. Events go
 * through the whole list, while header values go straight to the Ambrel logger. The preferences
 * hold the time of the last pause and the build that was last reported.
 */
#include "services/analytics/module/analytics_impl.h"

#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "foundation/info/build_info.h"
#include "foundation/info/player_identity.h"
#include "foundation/module_data.h"
#include "foundation/reporting/gdpr_helper.h"
#include "foundation/time/app_date_time.h"

namespace velkor {
namespace {

constexpr std::string_view InstallVersionKey = "AnalyticsInstallVersion";
constexpr std::string_view LastSessionKey = "analytics-lastsessiontime";

// The time is stamped on pausing only, but the preferences are saved on resuming too.
void OnPause(bool paused) {
    if (paused) Service<Preferences>().SetString(LastSessionKey, AppDateTime::UtcNow().ToString());
    Service<Preferences>().Save();
}

}  // namespace

void AnalyticsImpl::Install() {
    if (!FindService<IAnalytics>()) {
        World::Current().Provide<IAnalytics>(Service<AnalyticsImpl>().shared_from_this());
    }
    Analytics::Initialize();
}

DateTime AnalyticsImpl::LastSession() {
    // With nothing stored the answer is the present time, and a text that cannot be parsed falls
    // back to the wall clock, so callers always get a date.
    const std::string stored =
        Service<Preferences>().GetString(LastSessionKey, AppDateTime::UtcNow().ToString());
    return DateTime::TryParse(stored).value_or(Service<WallClock>().UtcNow());
}

void AnalyticsImpl::Initialize() {
    // A second call must stop here, or the subscriptions below would be made twice.
    if (Initialized()) return AnalyticsHelper::Log("SDK already initialized");
    GDPRHelper::Initialize();
    // Added first, so it is also the first to receive each event.
    _analyticsInternal.AddLogger(_ambrel);
    _analyticsInternal.SetupAvailableLoggers(ModuleData::Load<AnalyticsData>());
    _ambrel->Initialize(false);
    AnalyticsHelper::Log("SDK initialized. Available loggers: {0}", _analyticsInternal.Names());

    World& world = World::Current();
    _onFirstFrame = world.On(Phase::Input).Subscribe([this] { OnFirstFrame(); });
    _subscriptions += world.PauseChanged.Subscribe(OnPause);
}

void AnalyticsImpl::SendEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) {
    _analyticsInternal.LogEvent(eventId, parameters, oneTime);
}

void AnalyticsImpl::SendEvent(const google::protobuf::Message& message, bool oneTime) {
    SendEvent(ProtobufAmbrelParser::GetProtoName(message), ProtobufAmbrelParser::ToStringMap(message),
              oneTime);
}

void AnalyticsImpl::SetHeaderModifier(const std::string& key, const FormatArgument& value) {
    _ambrel->SetHeaderModifier(key, value.ToText());
}

void AnalyticsImpl::OnFirstFrame() {
    // Ends the subscription that led here, so the rest runs once and not in every input phase.
    _onFirstFrame.Reset();
    // Stamped before `ReportUpdate`, so that a known id already goes with the update event.
    StampPlayerId();
    _subscriptions += Kelvo::PlayerProfile::PlayerIdChanged().Subscribe([this] { StampPlayerId(); });
    ReportUpdate();
}

void AnalyticsImpl::StampPlayerId() {
    const std::string id = Kelvo::PlayerProfile::PlayerId();
    // An empty id is not sent, so an earlier stamp stays in force.
    if (!id.empty()) SetHeaderModifier("KelvoPlayerId", id);
}

void AnalyticsImpl::ReportUpdate() {
    Preferences& preferences = Service<Preferences>();
    const std::string lastBuild = preferences.GetString(InstallVersionKey);
    // With "41" stored and build "42" running, this sends `OldVersion` "41"; once "42" is stored,
    // later starts of that build send nothing.
    if (lastBuild != BuildInfo::BuildNumber()) SendEvent("AppUpdate", {{"OldVersion", lastBuild}}, false);
    // Stored after sending: if a logger throws, the old build stays on record and the next start
    // reports again.
    preferences.SetString(InstallVersionKey, BuildInfo::BuildNumber());
    preferences.Save();
}

}  // namespace velkor
