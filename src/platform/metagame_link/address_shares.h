#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace velkor::mirabo {

/// Who holds the places of one of the link server's tables of connections, by the block of addresses that
/// each comes from (`AddressBlock`). When the table is full, the place to free is taken from the block that
/// holds the most, so that a block's share grows while there is room and comes down to a fair one when
/// others arrive: a crowd behind one address gets in while the server is quiet, and a flood from a few
/// addresses pushes out only its own.
class AddressShares {
public:
    using Id = uint64_t;  ///< grows with each connection, so the least is the oldest

    /// An id it holds already keeps its block.
    void Add(Id id, const std::string& block);
    /// Nothing for an id it does not hold.
    void Remove(Id id);

    bool Holds(Id id) const { return _blocks.contains(id); }
    size_t Size() const { return _blocks.size(); }
    size_t Count(const std::string& block) const;
    /// What the block that holds the most holds.
    size_t Most() const { return _ranks.empty() ? 0 : _ranks.begin()->count; }

    /// The one to drop for a newcomer from `block`: the oldest of the block that would hold the most with the
    /// newcomer, and the oldest of those blocks among equals. None while the table is empty.
    std::optional<Id> Victim(const std::string& block) const;

private:
    struct Rank {
        size_t count = 0;
        Id oldest = 0;
        std::string block;

        /// The most first, and the oldest first among equals.
        bool operator<(const Rank& other) const {
            return count != other.count ? count > other.count : oldest < other.oldest;
        }
    };

    void Unrank(const std::string& block, const std::set<Id>& members);
    void Rerank(const std::string& block, const std::set<Id>& members);

    std::map<Id, std::string> _blocks;
    std::unordered_map<std::string, std::set<Id>> _members;
    std::set<Rank> _ranks;  ///< one for each block that holds any
};

}  // namespace velkor::mirabo
