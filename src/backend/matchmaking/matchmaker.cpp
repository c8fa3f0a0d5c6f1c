/*
 * Keeps one queue of searching players per tour and cuts lobbies from the front of each. A player
 * is in one queue at most, and a queue without players is removed by whichever method emptied it.
 */
#include "backend/matchmaking/matchmaker.h"

#include <algorithm>

namespace velkor {

void Matchmaker::Search(Searcher searcher, UniqueId tourId) {
    // Must come before the lookup, since it may erase queues and so invalidate an iterator into
    // them.
    Cancel(searcher.playerId);
    auto queue = std::ranges::find(_queues, tourId, &Queue::tourId);
    if (queue == _queues.end()) queue = _queues.insert(_queues.end(), Queue{tourId, {}});
    queue->players.push_back(searcher);
}

bool Matchmaker::Cancel(UniqueId playerId) {
    bool found = false;
    for (Queue& queue : _queues)
        found |=
            std::erase_if(queue.players, [&](const Searcher& one) { return one.playerId == playerId; }) > 0;
    std::erase_if(_queues, [](const Queue& queue) { return queue.players.empty(); });
    return found;
}

void Matchmaker::SessionClosed(uint64_t session) {
    // Goes by session, not player: a search begun anew on another connection survives the old one
    // closing.
    for (Queue& queue : _queues)
        std::erase_if(queue.players, [&](const Searcher& one) { return one.session == session; });
    std::erase_if(_queues, [](const Queue& queue) { return queue.players.empty(); });
}

bool Matchmaker::IsSearching(UniqueId playerId) const {
    return std::ranges::any_of(_queues, [&](const Queue& queue) {
        return std::ranges::find(queue.players, playerId, &Searcher::playerId) != queue.players.end();
    });
}

std::vector<Matchmaker::Lobby> Matchmaker::TakeReady(double now) {
    std::vector<Lobby> ready;
    for (Queue& queue : _queues) {
        // With 4 seats and 6 players, 4 leave at once and 2 stay until the first of them has
        // waited out the window. The front must be the longest waiting, so searches have to arrive
        // in time order. Seats must be above zero, or the loop would take nobody and never end.
        while (!queue.players.empty() &&
               (queue.players.size() >= _seats || now - queue.players.front().since >= _window)) {
            const auto end =
                queue.players.begin() + static_cast<std::ptrdiff_t>(std::min(queue.players.size(), _seats));
            ready.push_back({queue.tourId, {queue.players.begin(), end}});
            queue.players.erase(queue.players.begin(), end);
        }
    }
    std::erase_if(_queues, [](const Queue& queue) { return queue.players.empty(); });
    return ready;
}

}  // namespace velkor
