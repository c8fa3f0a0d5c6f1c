#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/unique_id.h"

namespace velkor {

/// The players who search for a race, and the lobbies they make: those who search in one tour within a
/// window race together, up to the seats of a race. It keeps no clock of its own; times are in seconds.
class Matchmaker {
public:
    struct Searcher {
        UniqueId playerId;
        uint64_t session = 0;  ///< that the answer goes to
        double since = 0.0;
    };

    struct Lobby {
        UniqueId tourId;
        std::vector<Searcher> players;  ///< in the order they began to search
    };

    Matchmaker(double windowSeconds, int seats) : _window(windowSeconds), _seats(seats) {}

    /// A player who searches again, from any connection or in any tour, starts afresh.
    void Search(Searcher searcher, UniqueId tourId);
    /// False when the player was not searching.
    bool Cancel(UniqueId playerId);
    /// Ends the searches that were made on that connection.
    void SessionClosed(uint64_t session);
    bool IsSearching(UniqueId playerId) const;

    /// The lobbies that are ready: a full one at once, and any other once its first player has searched for
    /// the whole window. Their players no longer search.
    std::vector<Lobby> TakeReady(double now);

private:
    struct Queue {
        UniqueId tourId;
        std::vector<Searcher> players;
    };

    double _window;
    size_t _seats;
    std::vector<Queue> _queues;  ///< by tour, in the order they were opened
};

}  // namespace velkor
