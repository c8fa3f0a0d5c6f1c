/*
 * Writes each call to the log and to a bounded list that `Calls` copies out, and contacts no
 * service. `Initialize`, `Ping` and `Report` all go through `Record`, while `RequestTermination`
 * runs the callback set beforehand. `_lock` guards both the list and the callback.
 */
#include "platform/scheduler/room_scheduler.h"

#include "engine/core/log.h"

namespace velkor {
namespace {

// The 257th call pushes out the first.
constexpr size_t MaxRememberedCalls = 256;

}  // namespace

void RoomScheduler::SetOnTerminating(std::function<void()> callback) {
    std::scoped_lock lock(_lock);
    _onTerminating = std::move(callback);
}

// The address stays out of the log: it may hold credentials.
bool RoomScheduler::Initialize(const std::string& /*apiUrl*/, const std::string& scheduler,
                               const std::string& roomId) {
    Record(scheduler.empty() || roomId.empty() ? "Initialize"
                                               : fmt::format("Initialize {} {}", scheduler, roomId));
    return true;
}

void RoomScheduler::Ping(const std::string& metadata) {
    Record("Ping " + metadata);
}

void RoomScheduler::Report(RoomStatus status, const std::string& metadata) {
    Record(fmt::format("{} {}", EnumName(status), metadata));
}

void RoomScheduler::RequestTermination() {
    std::unique_lock lock(_lock);
    // Copied under the lock but run without it, as the callback may itself call `Report` or
    // `SetOnTerminating`, which take the lock.
    const auto callback = _onTerminating;
    lock.unlock();
    if (callback) callback();
}

std::vector<std::string> RoomScheduler::Calls() const {
    std::scoped_lock lock(_lock);
    return {_calls.begin(), _calls.end()};
}

void RoomScheduler::Record(std::string call) {
    Log::Info("Scheduler: {}", call);
    std::scoped_lock lock(_lock);
    if (_calls.size() == MaxRememberedCalls) _calls.pop_front();
    _calls.push_back(std::move(call));
}

}  // namespace velkor
