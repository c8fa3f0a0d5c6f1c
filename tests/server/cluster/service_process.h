#pragma once

#include <optional>

#include "engine/io/user_folders.h"
#include "platform/system/child_process.h"

namespace velkor {

/// A loopback TCP port that nobody listens on at the moment.
int FreeTcpPort();

/// A real etcd or NATS server on a free loopback port. It throws when the program is not installed.
class ServiceProcess {
public:
    enum class Kind { Etcd, Nats };

    explicit ServiceProcess(Kind kind);

    /// Kills it and starts it on the same port, with nothing remembered. Returns once it listens.
    void Restart();

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    std::vector<std::string> Command() const;

    Kind _kind;
    int _port = FreeTcpPort();
    std::optional<TemporaryFolder> _folder;
    std::optional<ChildProcess> _process;
};

}  // namespace velkor
