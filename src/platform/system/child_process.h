#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velkor {

/// A program that this one has started, without a shell. It ends with this object, or with this process.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> environment;  ///< "NAME=value", on top of our own
        std::filesystem::path output;          ///< takes both of its streams; empty to share ours
    };

    /// The first word is a path, or a name to find on the PATH. Throws when it cannot be started. Start it on
    /// a thread that outlives it.
    explicit ChildProcess(std::vector<std::string> command, Options options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The path of a program that was installed beside this one.
    static std::string Sibling(std::string_view name);

    void Signal(int signal);

    /// Writes to its standard input.
    void WriteLine(std::string_view line);

    /// None while it runs; 128 and the signal's number if one killed it.
    std::optional<int> ExitCode();

    int Id() const { return _id; }

private:
    int _id = -1;
    int _input = -1;
    std::optional<int> _exitCode;
};

}  // namespace velkor
