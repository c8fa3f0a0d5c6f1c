#pragma once

#include <string>

namespace velkor {

class ConfigDatabase;
struct FTUEStepListings;
class RouteContext;
struct PlayerRecord;
class RouteTable;

/// Every route of the game that the server serves or refuses.
void AddRoutes(RouteTable& routes);

/// The groups, each in a file of its own.
void AddAccountRoutes(RouteTable& routes);
void AddBillingRoutes(RouteTable& routes);
void AddCarRoutes(RouteTable& routes);
void AddProgressRoutes(RouteTable& routes);
void AddRankingRoutes(RouteTable& routes);
void AddRefusedRoutes(RouteTable& routes);
void AddShopRoutes(RouteTable& routes);

/// Marks a step of the tutorial done and pays its rewards, once; false when it was done already. Refuses an
/// unknown step, an entry step before those it follows, and a step that the record shows the player has not
/// done.
bool CompleteTutorialStep(RouteContext& context, const std::string& stepId);
/// The same on a player's record, without asking whether the player did the step: for the server's own
/// tools, which pass a player through the tutorial. `steps` are the backend's `TutorialSteps`.
bool GrantTutorialStep(const FTUEStepListings& steps, PlayerRecord& record, const ConfigDatabase& catalogue,
                       const std::string& stepId);

}  // namespace velkor
