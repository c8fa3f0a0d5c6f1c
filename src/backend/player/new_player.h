#pragma once

#include "backend/player/player_record.h"

namespace velkor {

class ConfigDatabase;
class Random;

/// A player's first record: the starter car and wallet of the configuration, a generated name, and today's
/// deals. The caller gives the public id.
PlayerRecord NewPlayerRecord(const ConfigDatabase& catalogue, UniqueId publicId, DateTime now,
                             Random& random);

}  // namespace velkor
