/*
 * Builds a live player from a store row and the record it takes over.
 */
#include "backend/player/live_player.h"

namespace velkor {

LivePlayer::LivePlayer(int64_t row, PlayerRecord record) : row(row), record(std::move(record)) {}

}  // namespace velkor
