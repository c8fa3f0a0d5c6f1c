/*
 * Builds two lists of local notifications from the player's profile: near-term reminders and
 * comeback messages. Initialize hands the notification service a callback for each list, and the
 * callbacks ask for the profile again whenever they run, so the lists follow the profile of that
 * moment. Fire times are kept in UTC, and the wall clock's offset is added just to find the
 * player's time of day.
 */
#include "services/notifications/velkor_notifications.h"

#include "engine/core/wall_clock.h"
#include "foundation/info/device_info.h"
#include "foundation/scene/scene_utils.h"
#include "foundation/text/localizer.h"
#include "foundation/text/string_formatter.h"
#include "metagame/profile/private_profile.h"

namespace velkor {
namespace {

constexpr TimeSpan ShortestRefuelWait = TimeSpan::FromMinutes(5);
constexpr TimeSpan Morning = TimeSpan::FromHours(8);
constexpr TimeSpan RaceTime = TimeSpan::FromHours(19);
constexpr TimeSpan Bedtime = TimeSpan::FromHours(22);
constexpr int LastSdkWithoutEmojis = 22;

/// The first moment from `utc` on at which the player's clock shows that time of day.
DateTime NextLocal(TimeSpan timeOfDay, DateTime utc) {
    const TimeSpan offset = Service<WallClock>().UtcOffset();
    // Goes to local time to pick the calendar day, then back to UTC. At 18:00 UTC with an offset
    // of +2 hours, 19:00 local is 17:00 UTC, which has passed, so the result is 17:00 UTC on the
    // next day.
    const DateTime today = (utc + offset).Date() + timeOfDay - offset;
    return today < utc ? today.AddDays(1) : today;
}

void AppendNotification(std::vector<GameNotification>& list, const std::string& topic, DateTime fireDate) {
    GameNotification& note =
        list.emplace_back(GameNotification{.message = LocalizedText("notification." + topic + "_msg"),
                                           .title = LocalizedText("notification." + topic + "_title"),
                                           .analyticsId = "notification_" + topic,
                                           .fireUtcDate = fireDate});
    // Edits the element inside the list through the reference, which holds only until the list
    // grows again.
    VelkorNotifications::SanitizeNotification(note);
}

}  // namespace

void VelkorNotifications::AskForPermission() {
    Notifications::AskForPermission();
}

void VelkorNotifications::Initialize() const {
    // Wraps a builder into a callback that copies the profile source, so it does not depend on
    // this object staying alive. The shared pointer keeps the profile in existence while the list
    // is built, and a null profile gives an empty list.
    const auto fromProfile = [this](auto make) {
        return [source = _profile, make] {
            const auto profile = source();
            return profile ? make(*profile) : std::vector<GameNotification>();
        };
    };
    Notifications& notifications = Service<Notifications>();
    // Initialize runs again after a reconnect, so the old schedulers are cleared before the new
    // one is registered.
    notifications.ClearRegisterLocalSchedulers();
    notifications.RegisterLocalScheduler("Velkor", fromProfile(GetLocalNotifications));
    notifications.RegisterCustomRetentationMessages(fromProfile(GetRetentionNotifications));
    notifications.StartManually();
}

std::vector<GameNotification> VelkorNotifications::GetLocalNotifications(const PrivateProfile& profile) {
    TimeSpan refuelWait = ShortestRefuelWait;
    for (const auto& car : profile.inventory.GetAllCars()) {
        // The longest wait among owned cars below full service wins, so the reminder is for the
        // moment when all of them are ready. Waits of 20 and 90 minutes give 90; with no car
        // waiting the 5 minutes remain.
        if (car->Owned() && car->CurrentService() < car->MaxService())
            refuelWait = std::max(refuelWait, car->RemainingTimeToMaxService());
    }

    const DateTime now = Service<WallClock>().UtcNow();
    std::vector<GameNotification> reminders;
    AppendNotification(reminders, "car_refuel", GetUtcOnSocialHours(now + refuelWait));
    AppendNotification(reminders, "race_time", NextLocal(RaceTime, now));
    if (profile.dailyDeals.refreshAt)
        AppendNotification(reminders, "daily_deals", *profile.dailyDeals.refreshAt);
    return reminders;
}

std::vector<GameNotification> VelkorNotifications::GetRetentionNotifications(const PrivateProfile& profile) {
    const std::vector titles{
        LocalizedText("notification.comeback_1", "👊"), LocalizedText("notification.comeback_2", "🏆"),
        LocalizedText("notification.comeback_3", "🏆"), LocalizedText("notification.comeback_4", "💪")};
    std::vector<GameNotification> pool;
    for (const int days : {1, 2, 3, 7, 10, 14, 21, 28, 60, 120, 360}) {
        // One message per interval, with a title drawn separately for each, so titles can repeat.
        // The entry for 7 days has the id "COMEBACK_7" and fires 7 days from now.
        pool.push_back({.message = LocalizedText("notification.play_now", profile.Name()),
                        .title = Utils::Random(titles),
                        .analyticsId = "COMEBACK_" + std::to_string(days),
                        .fireUtcDate = Service<WallClock>().UtcNow().AddDays(days)});
    }
    return pool;
}

void VelkorNotifications::SanitizeNotification(GameNotification& notification) {
    // Version 22 still has its emojis removed; from 23 on the texts stay as they are.
    if (DeviceInfo::SdkVersion() > LastSdkWithoutEmojis) return;
    notification.title = StringFormatter::WithoutEmojis(notification.title);
    notification.message = StringFormatter::WithoutEmojis(notification.message);
}

DateTime VelkorNotifications::GetUtcOnSocialHours(DateTime utc) {
    const TimeSpan timeOfDay = (utc + Service<WallClock>().UtcOffset()).TimeOfDay();
    // Both limits count as daytime: 08:00 and 22:00 sharp are kept. 23:30 moves to 08:00 on the
    // following day, and 03:00 to 08:00 on the same day.
    return timeOfDay < Morning || timeOfDay > Bedtime ? NextLocal(Morning, utc) : utc;
}

}  // namespace velkor
