/*
 * Refuses a known route by adding a handler that throws, so that `Find` gives null only for a name
 * never added to the table.
 */
#include "backend/routes/route_table.h"

#include "backend/routes/route_context.h"

namespace velkor {

void RouteTable::Refuse(std::string route) {
    Add(std::move(route), [](RouteContext&) -> Json {
        throw Refusal(Refusal::Forbidden, "This server does not serve that route");
    });
}

const RouteTable::Route* RouteTable::Find(const std::string& route) const {
    const auto found = _handlers.find(route);
    return found != _handlers.end() ? &*found : nullptr;
}

}  // namespace velkor
