#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/unique_id.h"
#include "metagame/economy/action_outcome.h"
#include "metagame/economy/player_ledger.h"

namespace velkor {

/// The rules of what the player shows of themselves, which every other player reads on the boards: their
/// name, flag and picture. The naming pop-up checks a name by them as it is typed, the game's copy and the
/// backend's record change by them, so that a name that one side takes the other takes too.
namespace ProfileRules {

constexpr size_t MinLetters = 4;
constexpr size_t MaxLetters = 15;

/// The rule that a name breaks, in words for the refusal; none for a good name: 4 to 15 letters, not the
/// placeholder, and something that shows and cannot turn the text around it.
std::optional<std::string_view> BrokenName(std::string_view name);

/// Names the player by a good name, or the one that they have, with a flag and a picture of the catalogue's.
/// A new name is one the player has chosen (`ProfileRecord::nameChosen`), for good.
ActionOutcome ChangeName(PlayerLedger player, std::string name, UniqueId flagId, UniqueId profileImageId);

/// Takes back changes of the name, flag and picture that the backend refused, to what it last agreed to:
/// those kept the rules when they were made, and the name was chosen then or not.
void TakeBackName(PlayerLedger player, std::string name, UniqueId flagId, UniqueId profileImageId,
                  bool nameChosen);

}  // namespace ProfileRules

}  // namespace velkor
