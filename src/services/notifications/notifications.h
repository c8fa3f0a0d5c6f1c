#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"

namespace velkor {

/// A reminder that the device shows at a later time.
struct GameNotification {
    std::string message;
    std::string title;
    std::string analyticsId;
    std::string pictureTitle;
    std::string pictureText;
    std::string pictureUrl;
    std::string pictureName;
    std::string pictureExtension;
    std::string backgroundImage;
    std::string backgroundIcon;
    std::string notificationIcon;
    std::string titleColor;
    std::string descriptionColor;
    DateTime fireUtcDate;

    void Fields(auto& field) {
        field("Message", message);
        field("Title", title);
        field("AnalyticsId", analyticsId);
        field("PictureTitle", pictureTitle);
        field("PictureText", pictureText);
        field("PictureUrl", pictureUrl);
        field("PictureName", pictureName);
        field("PictureExtension", pictureExtension);
        field("BackgroundImage", backgroundImage);
        field("BackgroundIcon", backgroundIcon);
        field("NotificationIcon", notificationIcon);
        field("TitleColor", titleColor);
        field("DescriptionColor", descriptionColor);
        field("FireUtcDate", fireUtcDate);
    }
};

/// The remote configuration's "KelvoNotifications" replaces the one in the settings.
struct NotificationsConfig {
    bool enable = true;
    bool pushEnable = true;
    bool localEnable = true;
    bool retentionEnable = true;
    std::vector<GameNotification> retentionNotifications;
    std::vector<int> retentionDays{1, 2, 3, 4, 5, 6, 7, 8};
    int minSdkVersion = 0;  ///< the device's lowest SDK level for any notification

    void Fields(auto& field) {
        field("Enable", enable);
        field("PushEnable", pushEnable);
        field("LocalEnable", localEnable);
        field("RetentionEnable", retentionEnable);
        field("RetentionNotifications", retentionNotifications);
        field("RetentionDays", retentionDays);
        field("MinSdkVersion", minSdkVersion);
    }
};

struct NotificationsData {
    NotificationsConfig config;
    std::string projectId;
    std::string googleCloudManagerAppId;
    bool disableAutomaticStartup = false;

    void Fields(auto& field) {
        field("Config", config);
        field("ProjectId", projectId);
        field("GoogleCloudManagerAppId", googleCloudManagerAppId);
        field("disableAutomaticStartup", disableAutomaticStartup);
    }
};

/// Keeps the device's pending notifications up to date, as `Service<Notifications>()`. While the game is in
/// front only the "come back" messages are pending; the others are scheduled each time the player leaves.
class Notifications {
public:
    using Supplier = std::function<std::vector<GameNotification>()>;

    static constexpr const char* NativeComponent = "notifications";

    Notifications();

    /// Who a push is for, and the kinds of push they refuse.
    struct UserData {
        std::string userId;
        std::vector<std::string> optOuts;
    };

    static bool IsEnabled();

    /// A second scheduler of the same name is ignored.
    void RegisterLocalScheduler(const std::string& name, Supplier scheduler);
    void ClearRegisterLocalSchedulers();
    void RegisterCustomRetentationMessages(Supplier messages);

    void StartManually();
    /// A desktop shows local notifications without asking, so there is nothing to ask for.
    static void AskForPermission() {}
    void CancelAllLocalNotifications() const;
    void ScheduleLocalNotification(const GameNotification& notification) const;
    /// Those of every scheduler that lie in the future.
    void ScheduleNotifications() const;

    void SetUserPushData(const UserData& user) const;
    void UpdateOptOuts(const std::vector<std::string>& optOuts) const;

private:
    static NotificationsConfig Config();

    void UpdatePlayerId() const;
    void Reschedule(bool isLeaving) const;
    void ScheduleRetention() const;

    OrderedMap<std::string, Supplier> _schedulers;
    Supplier _customRetentationMessages;
    bool _hasWrapper = false;
    bool _didStartup = false;
    Subscriptions _subscriptions;
    Subscription _firstFrame;
};

}  // namespace velkor
