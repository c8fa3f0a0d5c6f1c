/*
 * Runs etcd or NATS as a child process and finds loopback ports by trying to bind them. The
 * constructor goes through Restart, which starts the program in a new temporary folder and polls
 * its port until a connection succeeds. If the port was taken meanwhile, the constructor draws
 * another; a later Restart keeps the port, so the address given to clients stays valid.
 */
#include "tests/server/cluster/service_process.h"

#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/random.h"
#include "engine/io/files.h"

namespace velkor {
namespace {

/// Whether `bind` or `connect` succeeds on that loopback port.
bool Try(int (*operation)(int, const sockaddr*, socklen_t), int port) {
    const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    const bool succeeded =
        operation(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing frees a port that `bind` has just got, so the service can take it, but so can anyone
    // else.
    close(descriptor);
    return succeeded;
}

}  // namespace

int FreeTcpPort() {
    // Below the ports that the system hands out by itself, so that no other socket takes it meanwhile.
    for (Random random(UnpredictableSeed());;) {
        if (const int port = random.Range(12000, 32000); Try(bind, port)) return port;
    }
}

ServiceProcess::ServiceProcess(Kind kind) : _kind(kind) {
    // A port found free may be taken by another test's service before this one binds it: then take another.
    for (int attempt = 1;; ++attempt) {
        try {
            Restart();
            return;
        } catch (const std::runtime_error& error) {
            // Only a taken port is worth another try. It is recognised by the service's log, which
            // Restart puts into the exception's text.
            if (attempt == 5 ||
                std::string_view(error.what()).find("address already in use") == std::string_view::npos)
                throw;
            _port = FreeTcpPort();
        }
    }
}

void ServiceProcess::Restart() {
    // The old process must end before its folder is replaced and its port is bound again.
    _process.reset();
    const auto log = _folder.emplace().Path() / "log";
    _process.emplace(Command(), ChildProcess::Options{.output = log});
    for (int attempt = 0; !Try(connect, _port); ++attempt) {
        // An exit code ends the wait at once; otherwise it lasts about 3000 × 20 ms, a minute.
        if (_process->ExitCode() || attempt > 3000)
            throw std::runtime_error("A service did not start:\n" + Files::Read(log));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> ServiceProcess::Command() const {
    if (_kind == Kind::Nats) return {"/usr/sbin/nats-server", "-a", "127.0.0.1", "-p", std::to_string(_port)};
    const std::string clients = "http://" + Address();
    // Clients never use the peer port, so each start may draw a new one.
    const std::string peers = "http://127.0.0.1:" + std::to_string(FreeTcpPort());
    return {"etcd",
            "--data-dir",
            _folder->Path() / "data",
            "--listen-client-urls",
            clients,
            "--advertise-client-urls",
            clients,
            "--listen-peer-urls",
            peers,
            "--initial-advertise-peer-urls",
            peers,
            "--initial-cluster",
            "default=" + peers,
            "--heartbeat-interval",
            "20",
            "--election-timeout",
            "100"};
}

}  // namespace velkor
