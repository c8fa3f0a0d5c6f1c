#include "backend/player/live_player.h"

#include "metagame/profile/private_profile.h"

namespace velkor {

LivePlayer::LivePlayer(int64_t row, PlayerRecord record) : row(row), record(std::move(record)) {}

LivePlayer::~LivePlayer() = default;

PrivateProfile& LivePlayer::Game(std::shared_ptr<const ConfigDatabase> catalogue) {
    if (!_game) _game = std::make_unique<PrivateProfile>(record.profile, catalogue);
    _gameTaken = true;
    return *_game;
}

void LivePlayer::Sync() {
    if (_game && std::exchange(_gameTaken, false)) _game->WriteTo(record.profile);
}

void LivePlayer::Forget() {
    _game.reset();
    _gameTaken = false;
}

}  // namespace velkor
