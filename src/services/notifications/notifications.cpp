/*
 * Schedules the device's local notifications and enables push for the player, by calls to a native
 * component. The constructor initializes that component, subscribes to pauses, quitting and
 * changes of the player id, and starts up on the first input phase unless the settings leave that
 * to StartManually. After startup, each pause, resume or quit clears what is pending and schedules
 * afresh: leaving asks every registered scheduler, while the retention messages are renewed both
 * ways.
 */
#include "services/notifications/notifications.h"

#include "data/remote/i_remote_config.h"
#include "foundation/info/device_info.h"
#include "foundation/info/player_identity.h"
#include "foundation/module_data.h"
#include "foundation/scene/scene_utils.h"
#include "foundation/time/app_date_time.h"
#include "platform/system/native_bridge.h"

namespace velkor {
namespace {

void CallWrapper(const std::string& method, std::vector<Json> arguments = {}) {
    Service<NativeBridge>().Call(Notifications::NativeComponent, method, std::move(arguments));
}

std::string ResourceName(const std::string& picture) {
    return "notification_" + picture;
}

std::string CustomLookJson(const GameNotification& note, int64_t delaySeconds) {
    return Json::Object({{"backgroundImage", ResourceName(note.backgroundImage)},
                         {"backgroundIcon", ResourceName(note.backgroundIcon)},
                         {"notificationIcon", ResourceName(note.notificationIcon)},
                         {"title", note.title},
                         {"titleColor", note.titleColor},
                         {"description", note.message},
                         {"descriptionColor", note.descriptionColor},
                         {"tag", note.analyticsId},
                         {"delayInSeconds", delaySeconds}})
        .Dump();
}

}  // namespace

Notifications::Notifications() {
    // If disabled at this point, nothing is subscribed and _hasWrapper stays false, so later
    // requests to clear, schedule or enable push never reach the component.
    if (!IsEnabled()) return;
    const auto& settings = ModuleData::Load<NotificationsData>();
    CallWrapper("Init", {settings.projectId, settings.googleCloudManagerAppId, false});
    _hasWrapper = true;
    // Covers an id that is already known; the subscription below catches later changes.
    // UpdatePlayerId does not check _hasWrapper, so both must come after Init.
    UpdatePlayerId();

    World& world = World::Current();
    _subscriptions += Kelvo::PlayerProfile::PlayerIdChanged().Subscribe([this] { UpdatePlayerId(); });
    _subscriptions += world.PauseChanged.Subscribe([this](bool paused) { Reschedule(paused); });
    _subscriptions += world.Quitting.Subscribe([this] { Reschedule(true); });
    if (settings.disableAutomaticStartup) return;
    // Custom retention messages registered before this phase are already used by the first
    // schedule.
    _firstFrame = world.On(Phase::Input).Subscribe([this] {
        StartManually();
        _firstFrame.Reset();
    });
}

bool Notifications::IsEnabled() {
    const NotificationsConfig config = Config();
    return config.enable && DeviceInfo::SdkVersion() >= config.minSdkVersion;
}

void Notifications::RegisterLocalScheduler(const std::string& name, Supplier scheduler) {
    if (IsEnabled()) _schedulers.try_emplace(name, std::move(scheduler));
}

void Notifications::ClearRegisterLocalSchedulers() {
    if (IsEnabled()) _schedulers.clear();
}

void Notifications::RegisterCustomRetentationMessages(Supplier messages) {
    if (IsEnabled()) _customRetentationMessages = std::move(messages);
}

void Notifications::StartManually() {
    if (!IsEnabled()) return;
    _didStartup = true;
    Reschedule(false);
}

void Notifications::CancelAllLocalNotifications() const {
    if (_hasWrapper) CallWrapper("Clear");
}

void Notifications::ScheduleLocalNotification(const GameNotification& note) const {
    if (!_hasWrapper || !Config().localEnable) return;
    // The cast drops the fraction: 90.7 seconds ahead becomes a delay of 90.
    const auto delay = static_cast<int64_t>((note.fireUtcDate - AppDateTime::UtcNow()).TotalSeconds());
    const auto withPicture = [&](const char* method, const std::string& picture) {
        CallWrapper(method, {note.analyticsId, note.title, note.message, delay, picture, note.pictureTitle,
                             note.pictureText});
    };
    // Each note leads to one call at most, and the first match wins: picture URL, picture name,
    // custom look, plain. A note that sets only its icons, with no background image or colour,
    // falls through to the plain DisplayLater.
    if (!note.pictureUrl.empty()) return withPicture("DisplayLaterWithUrlPicture", note.pictureUrl);
    if (!note.pictureName.empty())
        return withPicture("DisplayLaterWithLocalPicture", ResourceName(note.pictureName));
    if (!note.backgroundImage.empty() || !note.titleColor.empty() || !note.descriptionColor.empty()) {
        return CallWrapper("DisplayLaterWithCustomNotification", {CustomLookJson(note, delay)});
    }
    CallWrapper("DisplayLater", {note.analyticsId, note.title, note.message, delay});
}

void Notifications::ScheduleNotifications() const {
    for (const auto& [name, scheduler] : _schedulers) {
        for (const GameNotification& note : scheduler()) {
            // Skips notes whose time has come, such as one due at 12:00 when the player leaves at
            // 12:05.
            if (note.fireUtcDate > AppDateTime::UtcNow()) ScheduleLocalNotification(note);
        }
    }
}

void Notifications::SetUserPushData(const UserData& user) const {
    // Makes the same call as UpdatePlayerId, with the opt-outs as a second argument.
    if (_hasWrapper && Config().pushEnable && !user.userId.empty())
        CallWrapper("EnablePush", {user.userId, ToJson(user.optOuts)});
}

void Notifications::UpdateOptOuts(const std::vector<std::string>& optOuts) const {
    if (!optOuts.empty()) SetUserPushData({Kelvo::PlayerProfile::PlayerId(), optOuts});
}

NotificationsConfig Notifications::Config() {
    const auto fallback = std::make_shared<NotificationsConfig>(ModuleData::Load<NotificationsData>().config);
    return *IRemoteConfig::Current().Get("KelvoNotifications", fallback);
}

void Notifications::UpdatePlayerId() const {
    const std::string id = Kelvo::PlayerProfile::PlayerId();
    if (Config().pushEnable && !id.empty()) CallWrapper("EnablePush", {id});
}

void Notifications::Reschedule(bool isLeaving) const {
    if (!_didStartup) return;
    // Clearing first keeps a repeated pause from adding the same notes again.
    CancelAllLocalNotifications();
    if (isLeaving) ScheduleNotifications();
    ScheduleRetention();
}

void Notifications::ScheduleRetention() const {
    const NotificationsConfig config = Config();
    if (!config.retentionEnable) return;
    const auto messages =
        _customRetentationMessages ? _customRetentationMessages() : config.retentionNotifications;
    if (messages.empty()) return;
    for (const int days : config.retentionDays) {
        GameNotification note = Utils::Random(messages);
        // The id comes from the day and not from the message, since one message may be drawn for
        // several days: 3 gives "retention3", due three days from now. Each pause or resume after
        // startup schedules these again, so the days count from the latest one.
        note.analyticsId = "retention" + std::to_string(days);
        note.fireUtcDate = AppDateTime::UtcNow().AddDays(days);
        ScheduleLocalNotification(note);
    }
}

}  // namespace velkor
