#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/io/json.h"

namespace velkor {

class RouteContext;

/// Maps "metagame.x.y" to its handler. A handler returns the reply's body, or throws `Refusal`.
class RouteTable {
public:
    using Handler = std::function<Json(RouteContext&)>;

    /// Replaces an earlier handler of the route.
    void Add(std::string route, Handler handler) { _handlers[std::move(route)] = std::move(handler); }
    /// The route is refused with "403" although it is known: a route the game names but the server never
    /// serves.
    void Refuse(std::string route);

    /// A route's name, which lives as long as the table, and its handler.
    using Route = std::pair<const std::string, Handler>;

    /// Null for a route that nobody has added.
    const Route* Find(const std::string& route) const;

private:
    std::unordered_map<std::string, Handler> _handlers;
};

}  // namespace velkor
