#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/metagame_link/frame.h"

namespace velkor::mirabo {

/// The callbacks that wait on one link: those of each open request, by its id, and those of each push route,
/// in the order in which they were added.
class EventManager {
public:
    using OnText = std::function<void(const std::string& body)>;
    using OnError = std::function<void(const MiraboError&)>;

    struct OpenRequest {
        OnText onReply;
        OnError onError;
        double deadline = 0.0;  ///< s, real time
    };

    void AddRequest(uint32_t id, OpenRequest request) { _requests[id] = std::move(request); }
    /// Its callbacks leave the manager; none for an id that has none (any more).
    std::optional<OpenRequest> TakeRequest(uint32_t id);
    /// The open requests whose deadline is `dueBy` or earlier, by id.
    std::vector<uint32_t> OpenRequests(double dueBy = std::numeric_limits<double>::infinity()) const;

    void OnRoute(const std::string& route, OnText onPush) { _pushes[route].push_back(std::move(onPush)); }
    void OffRoute(const std::string& route) { _pushes.erase(route); }
    /// Calls every callback of the route. One that a callback adds or removes counts from the next push on.
    void Push(const std::string& route, const std::string& body) const;

    /// Forgets every callback, and gives the open requests, whose callers still wait.
    std::map<uint32_t, OpenRequest> Clear();

private:
    std::map<uint32_t, OpenRequest> _requests;
    std::map<std::string, std::vector<OnText>> _pushes;
};

}  // namespace velkor::mirabo
