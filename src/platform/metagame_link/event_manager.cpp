/*
 * Open requests leave the map when they are taken, so that each is given out once; push callbacks
 * stay until their route is removed or all are cleared.
 */
#include "platform/metagame_link/event_manager.h"

#include <utility>

namespace velkor::mirabo {

std::optional<EventManager::OpenRequest> EventManager::TakeRequest(uint32_t id) {
    auto open = _requests.extract(id);
    if (!open) return std::nullopt;
    return std::move(open.mapped());
}

std::vector<uint32_t> EventManager::OpenRequests(double dueBy) const {
    std::vector<uint32_t> ids;
    for (const auto& [id, request] : _requests) {
        if (request.deadline <= dueBy) ids.push_back(id);
    }
    return ids;
}

void EventManager::Push(const std::string& route, const std::string& body) const {
    const auto found = _pushes.find(route);
    if (found == _pushes.end()) return;
    // Walks a copy, since a callback may change this route's list and invalidate the iterators.
    for (const OnText& onPush : std::vector(found->second)) onPush(body);
}

std::map<uint32_t, EventManager::OpenRequest> EventManager::Clear() {
    _pushes.clear();
    return std::exchange(_requests, {});
}

}  // namespace velkor::mirabo
