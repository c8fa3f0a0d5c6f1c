#pragma once

#include "engine/io/user_folders.h"

namespace velkor {

class World;

/// Puts a world's preferences, keychain, cache and native-call records on disk. Call it before anything uses
/// them; a world that never gets this call leaves nothing behind.
void UsePlayerStorage(World& world, const UserFolders& folders);

}  // namespace velkor
