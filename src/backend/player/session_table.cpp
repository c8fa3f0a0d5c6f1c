/*
 * Keeps two indexes in step, session to player and player's row to sessions. `Bind` and `Unbind`
 * alone change them, and a row with no sessions left has no entry.
 */
#include "backend/player/session_table.h"

#include "backend/player/live_player.h"

namespace velkor {

const std::shared_ptr<LivePlayer>& SessionTable::Find(uint64_t session) const {
    // Static because the result is a reference, which must outlive the call.
    static const std::shared_ptr<LivePlayer> nobody;
    const auto found = _players.find(session);
    return found != _players.end() ? found->second : nobody;
}

std::optional<uint64_t> SessionTable::Bind(uint64_t session, std::shared_ptr<LivePlayer> player) {
    // Read before `player` is moved from below.
    const int64_t row = player->row;
    // A session that changes player must leave the old row's set first, or it would be listed
    // under both.
    if (const auto found = _players.find(session); found != _players.end() && found->second->row != row)
        Unbind(session);
    _players[session] = std::move(player);
    std::set<uint64_t>& sessions = _sessions[row];
    sessions.insert(session);
    if (_perPlayer == 0 || sessions.size() <= _perPlayer) return std::nullopt;
    // The set is sorted and ids grow with age, so the first is the oldest. With a bound of 2 and
    // sessions 4 and 7, binding 9 ends 4.
    const uint64_t oldest = *sessions.begin();
    Unbind(oldest);
    return oldest;
}

int64_t SessionTable::Unbind(uint64_t session) {
    const auto found = _players.find(session);
    if (found == _players.end()) return 0;
    const int64_t row = found->second->row;
    _players.erase(found);
    if (const auto sessions = _sessions.find(row); sessions != _sessions.end()) {
        sessions->second.erase(session);
        if (sessions->second.empty()) _sessions.erase(sessions);
    }
    return row;
}

std::vector<uint64_t> SessionTable::Of(int64_t row) const {
    const auto found = _sessions.find(row);
    return found == _sessions.end() ? std::vector<uint64_t>{}
                                    : std::vector<uint64_t>(found->second.begin(), found->second.end());
}

std::vector<uint64_t> SessionTable::UnbindAll(int64_t row) {
    // A copy, since each `Unbind` shrinks the row's set and the last erases it.
    const std::vector<uint64_t> sessions = Of(row);
    for (const uint64_t session : sessions) Unbind(session);
    return sessions;
}

}  // namespace velkor
