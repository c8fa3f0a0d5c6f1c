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

/// Marks a step of the tutorial done and pays its rewards, once, without asking whether the player did the
/// step: for the server's own tools, which pass a player through the tutorial; false when it was done
/// already. `steps` are the backend's `TutorialSteps`.
bool GrantTutorialStep(const FTUEStepListings& steps, PlayerRecord& record, const ConfigDatabase& catalogue,
                       const std::string& stepId);

}  // namespace velkor
