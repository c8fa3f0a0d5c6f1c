#include "backend/player/live_player.h"

#include "metagame/profile/private_profile.h"

namespace velkor {

LivePlayer::LivePlayer(int64_t row, PlayerRecord record) : row(row), record(std::move(record)) {}

LivePlayer::~LivePlayer() = default;

PrivateProfile& LivePlayer::Game(std::shared_ptr<const ConfigDatabase> catalogue) {
    if (!_game)
        _game = std::make_unique<PrivateProfile>(ProfileResponse{"200", "", record.profile}, catalogue);
    return *_game;
}

void LivePlayer::Sync() {
    if (_game) _game->WriteTo(record.profile);
}

void LivePlayer::Forget() {
    _game.reset();
}

}  // namespace velkor
