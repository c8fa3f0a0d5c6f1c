#pragma once

#include <string>

#include "engine/core/event.h"

namespace velkor {

/// The public id of the signed-in player, which the service modules attach to their calls. It is kept in
/// the preferences.
namespace Kelvo::PlayerProfile {

std::string PlayerId();
/// Ignores an empty id and the one that it already has.
void SetPlayerId(std::string_view id);
const Event<>& PlayerIdChanged();

}  // namespace Kelvo::PlayerProfile

/// The player's secret access token, kept in the keychain.
namespace KeychainAccess {

/// Empty when there is none.
std::string GetKeychainString();
void SaveKeychainString(std::string_view value);

}  // namespace KeychainAccess
}  // namespace velkor
