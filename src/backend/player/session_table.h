#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace velkor {

struct LivePlayer;

/// Which player each session of the link has signed in as, and the sessions of each player. A player holds
/// at most `perPlayer` of them: a sign-in beyond that takes over from its oldest, as the new connection of a
/// phone does while its old one lingers, so that one token cannot hold the server's seats.
class SessionTable {
public:
    explicit SessionTable(size_t perPlayer) : _perPlayer(perPlayer) {}  ///< 0 bounds nothing

    /// Null for a session that stands for nobody. Valid until the table next changes: every request looks its
    /// player up, which copies nothing unless the caller keeps it.
    const std::shared_ptr<LivePlayer>& Find(uint64_t session) const;
    size_t Size() const { return _players.size(); }

    /// Returns the session that it takes over from, which stands for nobody any more.
    std::optional<uint64_t> Bind(uint64_t session, std::shared_ptr<LivePlayer> player);
    /// Returns the row of the player that it stood for; 0 for none.
    int64_t Unbind(uint64_t session);
    /// The sessions signed in as the player of that row, oldest first.
    std::vector<uint64_t> Of(int64_t row) const;
    /// Every session of the player of that row, which stand for nobody any more, oldest first.
    std::vector<uint64_t> UnbindAll(int64_t row);

private:
    size_t _perPlayer;
    /// By session: looked up for every request, which a table finds at once among thousands.
    std::unordered_map<uint64_t, std::shared_ptr<LivePlayer>> _players;
    std::map<int64_t, std::set<uint64_t>> _sessions;  ///< by the player's row; ids grow with age
};

}  // namespace velkor
