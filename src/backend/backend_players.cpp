/*
 * Ties sessions to players and keeps a row's player as one shared object while somebody holds it.
 * `_live` has weak pointers, so it finds a player without keeping it alive. Loading goes through
 * `Live`, which prefers the object already in memory, and edits go through `Changed`, which queues
 * the player once.
 */
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/storage/player_store.h"
#include "platform/network/address_block.h"

namespace velkor {

bool MetagameBackend::MayMakePlayer(uint64_t session) {
    return _newPlayers.Take(_server.AddressOf(session), _now);
}

bool MetagameBackend::MayGuessRecoveryCode(uint64_t session, const LivePlayer& player) {
    return _recoveryGuesses.Take(player.row, _server.AddressOf(session), _now);
}

bool MetagameBackend::TokenGuessesSpent(uint64_t session) {
    return _tokenGuesses.Spent(AddressBlock(_server.AddressOf(session)), _now);
}

// Takes from the allowance that `TokenGuessesSpent` merely looks at, under the same address block,
// so that a right token costs nothing.
void MetagameBackend::GuessedWrongToken(uint64_t session) {
    _tokenGuesses.Take(AddressBlock(_server.AddressOf(session)), _now);
}

const std::shared_ptr<LivePlayer>& MetagameBackend::SessionPlayer(uint64_t session) const {
    return _sessions.Find(session);
}

void MetagameBackend::BindSession(uint64_t session, std::shared_ptr<LivePlayer> player) {
    if (const auto oldest = _sessions.Bind(session, std::move(player))) {
        _takingOver.Refused(_now);
        _server.Kick(*oldest);
    }
    _boundSessions.push_back(session);
    _server.SignedIn(session);
}

// The caller's session is unbound with the others but keeps its connection.
void MetagameBackend::EndSessions(int64_t row, uint64_t caller) {
    for (const uint64_t session : _sessions.UnbindAll(row)) {
        if (session != caller) _server.Kick(session);
    }
}

std::vector<uint64_t> MetagameBackend::SessionsOf(int64_t row) const {
    return _sessions.Of(row);
}

// When the row is already live, `stored` is dropped: the object in memory may have changes that
// the stored copy lacks.
std::shared_ptr<LivePlayer> MetagameBackend::Live(StoredPlayer stored) {
    auto& slot = _live[stored.row];
    if (auto live = slot.lock()) return live;
    auto live = std::make_shared<LivePlayer>(stored.row, std::move(stored.record));
    live->fields = std::move(stored.fields);
    slot = live;
    return live;
}

std::shared_ptr<LivePlayer> MetagameBackend::Adopt(std::shared_ptr<LivePlayer> player) {
    _live[player->row] = player;
    return player;
}

std::shared_ptr<LivePlayer> MetagameBackend::FindPlayer(UniqueId publicId) {
    std::optional<StoredPlayer> stored = _store->FindByPublicId(publicId);
    return stored ? Live(std::move(*stored)) : nullptr;
}

// An entry whose player is still held stays, or the next `Live` would make a second object for the
// row.
void MetagameBackend::Release(int64_t row) {
    if (const auto found = _live.find(row); found != _live.end() && found->second.expired())
        _live.erase(found);
}

void MetagameBackend::Changed(LivePlayer& player, const FieldSet* named) {
    if (named) {
        player.fields.Touch(*named);
    } else {
        player.fields.TouchAll();
    }
    // Later changes just touch more fields, until the flag is cleared.
    if (std::exchange(player.changed, true)) return;
    const auto live = _live[player.row].lock();
    if (live.get() != &player) throw std::logic_error("A player changed without being live");
    _changed.push_back(live);
}

}  // namespace velkor
