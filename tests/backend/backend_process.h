/*
 * Runs the backend program as a child process and learns what it does from the log file that its
 * output goes to. `Start` launches it on the fixture's folder and steps the test's world until the
 * log names a port, or throws with the log's text after 60 seconds. `AwaitExit` waits in the same
 * way for the process to end, and `List` uses it to read the output of a run that ends by itself.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "platform/system/child_process.h"
#include "tests/backend/backend_test_base.h"

namespace velkor {

/// The real `velkor-backend`, on a port of its own, with its database in the given folder.
class BackendProcess {
public:
    // `_log` is declared before `process`, and members are initialised in that order, so the path
    // is ready when the child is given it.
    BackendProcess(const std::filesystem::path& data, std::vector<std::string> flags = {})
        : _log(data / fmt::format("log-{}", ++_started)),
          process(Command(data, std::move(flags)), {{}, _log}) {}

    // Empty, and not an error, while the child has not yet made its log.
    std::string Output() const { return Files::Exists(_log) ? Files::Read(_log) : ""; }

    /// 0 until it has said that it listens.
    int Port() const {
        // `atoi` stops at the first character that is no digit, so a line such as "on port 4012,
        // ready" would give 4012.
        constexpr std::string_view Marker = " port ";
        const std::string output = Output();
        const size_t at = output.find(Marker);
        return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + Marker.size());
    }

private:
    static std::vector<std::string> Command(const std::filesystem::path& data,
                                            std::vector<std::string> flags) {
        // Put in front of the caller's flags, since the program's own path must come first. The
        // port is passed as 0, and the real one is read back from the log.
        flags.insert(flags.begin(),
                     {ChildProcess::Sibling("velkor-backend"), "-port", "0", "-data", data.string()});
        return flags;
    }

    // Counts across all instances, so that a second process on the same folder gets a log of its
    // own and `Port` cannot read the first one's port.
    static inline int _started = 0;
    std::filesystem::path _log;

public:
    ChildProcess process;
};

class BackendProgramTest : public WorldTest {
public:
    std::unique_ptr<BackendProcess> Start(std::vector<std::string> flags = {}) {
        auto backend = std::make_unique<BackendProcess>(folder.Path(), std::move(flags));
        if (!RunUntilInRealTime([&] { return backend->Port() > 0; }, 60.0))
            throw std::runtime_error("The backend did not start: " + backend->Output());
        return backend;
    }

    std::optional<int> AwaitExit(BackendProcess& backend) {
        // The outcome of the wait is not needed: a process still running after 60 seconds has no
        // exit code, and the caller gets an empty optional.
        RunUntilInRealTime([&] { return backend.process.ExitCode().has_value(); }, 60.0);
        return backend.process.ExitCode();
    }

    /// What `velkor-backend -list` prints.
    std::string List() {
        // Made directly and not by `Start`, which would wait for a port.
        BackendProcess lister(folder.Path(), {"-list"});
        EXPECT_EQ(AwaitExit(lister), 0);
        std::string output = lister.Output();
        return output;
    }

    TemporaryFolder folder;
};

}  // namespace velkor
