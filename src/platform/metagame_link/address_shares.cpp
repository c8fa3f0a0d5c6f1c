/*
 * Keeps connections grouped by address block and ranks the blocks by size, so that the one to drop
 * is found without a search through all. `_blocks` leads from id to block, `_members` back, and
 * `_ranks` holds a copy of each block's size and oldest id.
 */
#include "platform/metagame_link/address_shares.h"

namespace velkor::mirabo {

void AddressShares::Add(Id id, const std::string& block) {
    if (!_blocks.emplace(id, block).second) return;
    std::set<Id>& members = _members[block];
    // The rank's key is computed from the members, so it must be removed before they change and
    // inserted anew afterwards.
    Unrank(block, members);
    members.insert(id);
    Rerank(block, members);
}

void AddressShares::Remove(Id id) {
    const auto found = _blocks.find(id);
    if (found == _blocks.end()) return;
    const auto members = _members.find(found->second);
    Unrank(found->second, members->second);
    members->second.erase(id);
    Rerank(found->second, members->second);
    if (members->second.empty()) _members.erase(members);
    // Last, because `found->second` names the block in the steps above.
    _blocks.erase(found);
}

size_t AddressShares::Count(const std::string& block) const {
    const auto found = _members.find(block);
    return found != _members.end() ? found->second.size() : 0;
}

std::optional<AddressShares::Id> AddressShares::Victim(const std::string& block) const {
    if (_ranks.empty()) return std::nullopt;
    const Rank& most = *_ranks.begin();
    const auto own = _members.find(block);
    const size_t count = own != _members.end() ? own->second.size() : 0;
    if (count >= most.count) return *own->second.begin();
    // With the newcomer the two blocks would tie: at 2 against 3, the older of their oldest goes.
    // A block without members has none to offer.
    if (count + 1 == most.count && count > 0) return std::min(most.oldest, *own->second.begin());
    return most.oldest;
}

void AddressShares::Unrank(const std::string& block, const std::set<Id>& members) {
    if (!members.empty()) _ranks.erase({members.size(), *members.begin(), block});
}

void AddressShares::Rerank(const std::string& block, const std::set<Id>& members) {
    if (!members.empty()) _ranks.insert({members.size(), *members.begin(), block});
}

}  // namespace velkor::mirabo
