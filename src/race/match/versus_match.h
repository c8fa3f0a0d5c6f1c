#pragma once

#include "race/match/match_config.h"

namespace velkor {

class ConfigDatabase;

/// The configuration of a versus race on that track. Throws `std::out_of_range` when the tour lacks it.
MatchConfig VersusMatchConfig(const ConfigDatabase& database, UniqueId matchId, UniqueId tourId,
                              UniqueId trackId);

/// The first tour that races on the track; throws `std::out_of_range` when none does.
UniqueId FirstTourWith(const ConfigDatabase& database, UniqueId trackId);

/// A track by its id or its scene's name. Throws `std::out_of_range`, listing the names, when there is none.
UniqueId FindTrack(const ConfigDatabase& database, std::string_view idOrName);

}  // namespace velkor
