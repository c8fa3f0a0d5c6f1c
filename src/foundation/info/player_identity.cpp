/*
 * Keeps the player's id in the preferences and the access token in the keychain, and announces
 * changes of the id only.
 */
#include "foundation/info/player_identity.h"

#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "platform/system/keychain.h"

namespace velkor {
namespace {

constexpr std::string_view PlayerIdKey = "Kelvo.Core.PlayerProfile.PlayerId";
constexpr std::string_view AccessTokenKey = "accessToken";

struct PlayerInfo {
    Event<> Changed;
};

}  // namespace

std::string Kelvo::PlayerProfile::PlayerId() {
    return Service<Preferences>().GetString(PlayerIdKey);
}

void Kelvo::PlayerProfile::SetPlayerId(std::string_view id) {
    // Returning here also spares the listeners an event when nothing has changed.
    if (id.empty() || id == PlayerId()) return;
    Service<Preferences>().SetString(PlayerIdKey, id);
    Service<Preferences>().Save();
    // Raised after the id is stored, so a listener that calls `PlayerId` gets the new one.
    PlayerIdChanged().Raise();
}

const Event<>& Kelvo::PlayerProfile::PlayerIdChanged() {
    return Service<PlayerInfo>().Changed;
}

std::string KeychainAccess::GetKeychainString() {
    return Service<Keychain>().Read(AccessTokenKey);
}

void KeychainAccess::SaveKeychainString(std::string_view value) {
    Service<Keychain>().Write(AccessTokenKey, value);
}

}  // namespace velkor
