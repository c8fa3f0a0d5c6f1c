/*
 * Writes and reads a game state message as its race state and nothing more.
 */
#include "net/messages/gameplay_messages.h"

namespace velkor {

void GameStateMessage::Serialize(INetworkWriter& writer) const {
    raceState.Serialize(writer);
}

void GameStateMessage::Deserialize(INetworkReader& reader) {
    raceState.Deserialize(reader);
}

}  // namespace velkor
