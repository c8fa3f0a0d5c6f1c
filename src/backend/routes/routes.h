#pragma once

#include <string>

namespace velkor {

class RouteContext;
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
/// unknown step.
bool CompleteTutorialStep(RouteContext& context, const std::string& stepId);

}  // namespace velkor
