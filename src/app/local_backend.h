#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "platform/system/child_process.h"

namespace velkor {

/// A local `velkor-backend` that the game started because no backend listened on the local port. It
/// keeps its players in the game's data folder, is started again if it ends while nothing else listens,
/// and ends with this object.
class LocalBackend {
public:
    static constexpr int Port = 7350;
    static constexpr const char* Address = "127.0.0.1:7350";
    /// How long it may take to write what it holds before it is killed.
    static constexpr double StopSeconds = 3.0;
    /// s of real time between two looks at whether it still runs
    static constexpr double WatchSeconds = 2.0;

    /// None when a backend listens already, or when none can be started; the game then keeps trying to
    /// connect. `dataFolder` is the game's own `-data`, if it has one.
    /// It writes what it has to say to `log`.
    static std::unique_ptr<LocalBackend> StartUnlessRunning(const std::optional<std::string>& dataFolder,
                                                            const std::filesystem::path& log);

    LocalBackend(const std::optional<std::string>& dataFolder, const std::filesystem::path& log);
    /// Asks it to stop, and kills it when it does not in time.
    ~LocalBackend();

    /// True when something listens on the local port.
    static bool IsListening();

private:
    void Start();
    void Revive();

    std::vector<std::string> _command;
    std::filesystem::path _log;
    std::optional<ChildProcess> _process;
    double _lastLook = 0.0;
    Subscription _watching;
};

}  // namespace velkor
