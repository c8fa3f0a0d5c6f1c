#pragma once

namespace velkor {

class RouteTable;

/// Every route of the game that the server serves or refuses.
void AddRoutes(RouteTable& routes);

/// The groups, each in a file of its own.
void AddAccountRoutes(RouteTable& routes);
void AddRefusedRoutes(RouteTable& routes);

}  // namespace velkor
