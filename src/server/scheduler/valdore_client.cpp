#include "server/scheduler/valdore_client.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/pause.h"
#include "engine/scene/world.h"

namespace velkor {

ValdoreClient::ValdoreClient() : _scheduler(Service<RoomScheduler>()) {}

void ValdoreClient::Initialize(Registration registration) {
    if (std::exchange(_initialized, true)) return;
    if (registration.onTerminating) _scheduler.SetOnTerminating(registration.onTerminating);
    if (_scheduler.Initialize(registration.apiUrl, registration.scheduler, registration.id)) {
        Log::Info("Valdore client initialized successfully");
    } else {
        // Whatever stands before an "@" is credentials.
        const std::string& url = registration.apiUrl;
        Log::Error("Valdore client failed to initialize 😿 : {}", url.substr(url.rfind('@') + 1));
    }
    if (!registration.autoPing) return;

    const std::chrono::seconds interval(std::max(static_cast<int>(registration.pingInterval), 1));
    _keepAlive = std::jthread([this, interval, metadata = registration.metadata](std::stop_token stop) {
        while (Pause(stop, interval)) _scheduler.Ping(metadata);
    });
}

bool ValdoreClient::IsInitialized() const {
    if (!_initialized) Log::Error("Valdore: calling methods before initialization!");
    return _initialized;
}

void ValdoreClient::Ping(const std::string& metadata) {
    if (IsInitialized()) _scheduler.Ping(metadata);
}

void ValdoreClient::UpdateStatus(Status status, const std::string& metadata) {
    if (IsInitialized()) _scheduler.Report(status, metadata);
}

}  // namespace velkor
