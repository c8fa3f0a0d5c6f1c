#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "foundation/unique_id.h"

namespace velkor::legacy {

/// Chests that wait to be opened. Two of the same kind are still two chests.
class PendingChests {
public:
    struct PendingChest {
        UniqueId itemId;
    };
    using Chest = std::shared_ptr<const PendingChest>;

    /// False when there was nothing to do.
    bool Add(Chest chest);
    bool Remove(Chest chest);
    int RemoveWhere(const std::function<bool(const PendingChest&)>& matches);
    void Clear();

    bool Contains(const Chest& chest) const { return std::ranges::count(_chests, chest) > 0; }
    size_t Count() const { return _chests.size(); }
    auto begin() const { return _chests.begin(); }
    auto end() const { return _chests.end(); }
    std::string ToString() const;

    Event<const PendingChest&> Added;
    Event<const PendingChest&> Removed;

private:
    std::vector<Chest> _chests;
};

}  // namespace velkor::legacy
