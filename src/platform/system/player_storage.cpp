/*
 * Gives a world file-backed services, placed in the user's config, data and log folders.
 */
#include "platform/system/player_storage.h"

#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "platform/system/keychain.h"
#include "platform/system/native_bridge.h"

namespace velkor {

void UsePlayerStorage(World& world, const UserFolders& folders) {
    // The paths below come from the folders that the world now holds, so these are provided first.
    const UserFolders& provided = world.Provide(std::make_shared<UserFolders>(folders));
    world.Provide(std::make_shared<Preferences>(provided.Config() / "preferences.json"));
    world.Provide(std::make_shared<Keychain>(provided.Data() / "keychain.json"));
    world.Provide(std::make_shared<NativeBridge>(provided.Logs()));
}

}  // namespace velkor
