/*
 * Runs a backend process beside the game and keeps it alive. The port is the test throughout:
 * StartUnlessRunning and Revive both probe it first, so a backend started elsewhere is used and
 * not doubled. A look at the end of a frame, at most once every WatchSeconds, finds a process that
 * has ended.
 */
#include "app/local_backend.h"

#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "platform/network/tcp_socket.h"

namespace velkor {
namespace {

std::vector<std::string> Command(const std::optional<std::string>& dataFolder) {
    // Without a cluster address it runs locally, with a race server of its own.
    std::vector<std::string> command{ChildProcess::Sibling("velkor-backend")};
    if (!std::filesystem::exists(command.front()))
        throw std::runtime_error(fmt::format("there is no {}", command.front()));
    // The path is made absolute so that it does not depend on the child's working folder. Without
    // a data folder the command is the program alone.
    if (dataFolder) {
        command.emplace_back("-data");
        command.push_back(std::filesystem::absolute(*dataFolder).string());
    }
    return command;
}

// Returns its argument so that the folder can be made inside the constructor's initializer list,
// before Start needs the log.
std::filesystem::path InFolderMade(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    return file;
}

}  // namespace

bool LocalBackend::IsListening() {
    // Only a port that something listens on refuses a listener of our own.
    try {
        // The listener is a temporary and gone at once, so the probe does not keep the port from
        // the backend.
        TcpSocket::Listen(Port, TcpSocket::Reach::Loopback);
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

std::unique_ptr<LocalBackend> LocalBackend::StartUnlessRunning(const std::optional<std::string>& dataFolder,
                                                               const std::filesystem::path& log) {
    if (IsListening()) return nullptr;
    try {
        return std::make_unique<LocalBackend>(dataFolder, log);
    } catch (const std::exception& error) {
        Log::Error("Cannot start a backend of our own: {}", error.what());
        return nullptr;
    }
}

LocalBackend::LocalBackend(const std::optional<std::string>& dataFolder, const std::filesystem::path& log)
    : _command(Command(dataFolder)), _log(InFolderMade(log)) {
    Start();
    _watching = World::Current().On(Phase::EndOfFrame).Subscribe([this] {
        // After a look at 10.0 s the next one comes in the first frame at or after 12.0 s.
        if (Time::RealNow() - _lastLook < WatchSeconds) return;
        _lastLook = Time::RealNow();
        Revive();
    });
}

LocalBackend::~LocalBackend() {
    if (!_process) return;
    _process->Signal(SIGTERM);
    constexpr auto Poll = std::chrono::milliseconds(20);
    // Looks every 20 ms for up to 3000 ms, thus 150 waits at most, and stops early once there is
    // an exit code. This blocks the calling thread.
    for (auto waited = Poll * 0; waited.count() < StopSeconds * 1000 && !_process->ExitCode(); waited += Poll)
        std::this_thread::sleep_for(Poll);
}

void LocalBackend::Start() {
    _process.reset();
    _process.emplace(_command, ChildProcess::Options{.output = _log});
    Log::Info("Started velkor-backend as process {}, which writes to {}", _process->Id(), _log.string());
}

void LocalBackend::Revive() {
    // A missing process counts as ended with -1. If Start throws after its reset, _process stays
    // empty, and the next look tries again.
    const std::optional<int> exitCode = _process ? _process->ExitCode() : -1;
    if (!exitCode || IsListening()) return;
    Log::Warning("velkor-backend ended with {}; starting it again", *exitCode);
    try {
        Start();
    } catch (const std::exception& error) {
        Log::Error("Cannot start velkor-backend again: {}", error.what());
    }
}

}  // namespace velkor
