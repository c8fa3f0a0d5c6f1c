#pragma once

#include <string>
#include <string_view>

#include "foundation/unique_id.h"

/// The secrets that stand for a player: access tokens and recovery codes. Only their hashes are stored.
namespace velkor::Secrets {

/// 128 bits from the system's strong source.
UniqueId NewToken();
/// 100 bits in 20 letters and digits that are hard to mistake for each other, in groups of 5.
std::string NewRecoveryCode();

/// SHA-256 of the token's bytes.
std::string HashToken(UniqueId token);
/// SHA-256 of the code without its dashes, in capitals; none for text that cannot be a code.
std::string HashRecoveryCode(std::string_view code);

}  // namespace velkor::Secrets
