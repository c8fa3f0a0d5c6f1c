/*
 * Wraps the room scheduler so that the first registration sets it up and later calls pass through
 * a check of that. Pings come from two sides: the caller's own, with metadata it supplies, and
 * those of a background thread, with the metadata registered at the start.
 */
#include "server/scheduler/valdore_client.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/pause.h"
#include "engine/scene/world.h"

namespace velkor {

ValdoreClient::ValdoreClient() : _scheduler(Service<RoomScheduler>()) {}

void ValdoreClient::Initialize(Registration registration) {
    // The atomic exchange lets one caller through even when several race. A later registration is
    // dropped whole, with its callback.
    if (_initialized.exchange(true)) return;
    if (registration.onTerminating) _scheduler.SetOnTerminating(registration.onTerminating);
    if (_scheduler.Initialize(registration.apiUrl, registration.scheduler, registration.id)) {
        Log::Info("Valdore client initialized successfully");
    } else {
        // Whatever stands before an "@" is credentials.
        const std::string& url = registration.apiUrl;
        // Without an "@", rfind gives npos, and adding 1 wraps to 0, so the whole address is
        // logged.
        Log::Error("Valdore client failed to initialize 😿 : {}", url.substr(url.rfind('@') + 1));
    }
    _metadata = std::move(registration.metadata);
    _autoPingEnable = registration.autoPing;
    _pingInterval = registration.pingInterval;
    // Started last, because the thread reads the fields set above without a lock. The thread is
    // also the last member, hence destroyed first: it is stopped and joined while those fields
    // still exist.
    if (_autoPingEnable) _keepAlive = std::jthread([this](std::stop_token stop) { AutopingFunction(stop); });
}

void ValdoreClient::AutopingFunction(std::stop_token stop) {
    // Whole seconds, and at least one, so that a small interval cannot flood the scheduler.
    const std::chrono::seconds interval(std::max(static_cast<int>(_pingInterval), 1));
    while (_autoPingEnable && Pause(stop, interval)) Ping();
}

bool ValdoreClient::IsInitialized() const {
    if (!_initialized) Log::Error("Valdore: calling methods before initialization!");
    return _initialized;
}

void ValdoreClient::Ping() {
    Ping(_metadata);
}

void ValdoreClient::Ping(const std::string& metadata) {
    if (IsInitialized()) _scheduler.Ping(metadata);
}

void ValdoreClient::UpdateStatus(Status status, const std::string& metadata) {
    if (IsInitialized()) _scheduler.Report(status, metadata);
}

}  // namespace velkor
