#pragma once

#include "data/match/match_profile.h"
#include "protos/charge_match_fee.pb.h"
#include "protos/create_match.pb.h"
#include "protos/end_match.pb.h"
#include "server/match/match_reports.h"

/// Between the backend's messages and the match's own records.
namespace velkor {

/// In the order of the starting grid: the weakest car first. Throws for anything malformed or unknown.
std::vector<MatchProfile> RacersOf(const protos::CreateMatchRequest& request, const ConfigDatabase& database);

protos::ChargeMatchFeeRequest FeeRequestFor(const RaceStartState& start);
protos::EndMatchRequest EndRequestFor(const RaceEndState& end, UniqueId trackId);

}  // namespace velkor
