#pragma once

#include <functional>
#include <memory>

#include "services/notifications/notifications.h"

namespace velkor {

class PrivateProfile;

/// The game's reminders: a full tank, the evening's races, new deals, and "come back".
class VelkorNotifications {
public:
    /// Gives the profile of the moment, which every reconnect replaces; null when there is none.
    using ProfileSource = std::function<std::shared_ptr<const PrivateProfile>()>;

    explicit VelkorNotifications(ProfileSource profile) : _profile(std::move(profile)) {}

    static void AskForPermission();
    /// Also the thing to call after a reconnect.
    void Initialize() const;

    static std::vector<GameNotification> GetLocalNotifications(const PrivateProfile& profile);
    static std::vector<GameNotification> GetRetentionNotifications(const PrivateProfile& profile);

    /// Takes the emojis out of the title and the message where the device's system cannot show them.
    static void SanitizeNotification(GameNotification& notification);
    /// Moves a time that falls in the player's night to their next morning.
    static DateTime GetUtcOnSocialHours(DateTime utc);

private:
    ProfileSource _profile;
};

}  // namespace velkor
