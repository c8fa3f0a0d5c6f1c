/*
 * Holds shared chests and raises an event for each one that comes or goes, telling them apart by
 * pointer and not by `itemId`.
 */
#include "metagame/legacy/pending_chests.h"

#include "engine/core/text.h"

namespace velkor::legacy {

bool PendingChests::Add(Chest chest) {
    if (Contains(chest)) return false;
    _chests.push_back(chest);
    // Raised after the insertion, so a listener already finds the chest in the list.
    Added(*chest);
    return true;
}

bool PendingChests::Remove(Chest chest) {
    if (std::erase(_chests, chest) == 0) return false;
    Removed(*chest);
    return true;
}

int PendingChests::RemoveWhere(const std::function<bool(const PendingChest&)>& matches) {
    int removed = 0;
    // Walks a copy, because `Remove` erases from `_chests` during the loop.
    for (const Chest& chest : std::vector(_chests)) removed += matches(*chest) && Remove(chest);
    return removed;
}

void PendingChests::Clear() {
    RemoveWhere([](const PendingChest&) { return true; });
}

std::string PendingChests::ToString() const {
    std::vector<std::string> ids;
    for (const Chest& chest : _chests) ids.push_back(chest->itemId.ToString());
    return "PendingChests [" + Text::Join(ids, ",") + "]";
}

}  // namespace velkor::legacy
