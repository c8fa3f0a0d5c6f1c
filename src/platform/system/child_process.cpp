/*
 * Starts a program with fork and exec and stays its owner until it ends. The constructor prepares
 * everything that needs memory before the fork, and a pipe then tells it whether exec worked.
 * Signals and the destructor both go through ExitCode, which reaps the child and remembers the
 * result.
 */
#include "platform/system/child_process.h"

#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velkor {
namespace {

void AppendPointers(std::vector<char*>& pointers, std::vector<std::string>& texts) {
    for (std::string& text : texts) pointers.push_back(text.data());
}

// Compares only what stands before '=': "PATH=/bin" and "PATH=/usr/bin" match, "PATH=/bin" and
// "PATHS=/bin" do not.
bool HasSameName(std::string_view a, std::string_view b) {
    return a.substr(0, a.find('=')) == b.substr(0, b.find('='));
}

/// Runs in the child between fork and exec, where nothing may allocate or lock.
[[noreturn]] void BecomeProgram(char** arguments, char** environment, const char* output, int input,
                                int failurePipe) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(input, STDIN_FILENO);
    if (*output) {
        const int file = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
    }
    // Marks the descriptors instead of closing them, since failurePipe must stay open to report an
    // exec that fails.
    close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
    execvpe(arguments[0], arguments, environment);
    const int error = errno;
    _exit(write(failurePipe, &error, sizeof error) > 0 ? 127 : 126);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, Options options) {
    std::vector<char*> arguments, environment;
    AppendPointers(arguments, command);
    AppendPointers(environment, options.environment);
    for (char** ours = environ; *ours; ++ours) {
        if (std::ranges::none_of(options.environment, std::bind_front(HasSameName, *ours)))
            environment.push_back(*ours);
    }
    arguments.push_back(nullptr);
    environment.push_back(nullptr);

    // The input is a socket, so that writing to a child that has died raises no signal.
    int input[2] = {-1, -1}, failure[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) == 0 && pipe2(failure, O_CLOEXEC) == 0)
        _id = fork();
    if (_id == 0)
        BecomeProgram(arguments.data(), environment.data(), options.output.c_str(), input[0], failure[1]);

    int error = _id < 0 ? errno : 0;
    close(input[0]);
    close(failure[1]);
    // The parent's copy of the write end is closed by now, so this read ends with 0 bytes once
    // exec closes the child's, or brings the errno of a failed exec.
    if (_id > 0 && read(failure[0], &error, sizeof error) > 0) waitpid(_id, nullptr, 0);
    close(failure[0]);
    _input = input[1];
    if (error == 0) return;
    close(_input);
    throw std::system_error(error, std::generic_category(), "Cannot start " + command.at(0));
}

ChildProcess::~ChildProcess() {
    close(_input);
    if (ExitCode()) return;
    kill(_id, SIGKILL);
    waitpid(_id, nullptr, 0);
}

std::string ChildProcess::Sibling(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

void ChildProcess::Signal(int signal) {
    if (!ExitCode()) kill(_id, signal);
}

void ChildProcess::WriteLine(std::string_view line) {
    const std::string text = std::string(line) + '\n';
    send(_input, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// waitpid reports an end only once and frees the id, so the result is kept: later calls neither
// wait again nor let Signal hit another process. SIGTERM gives 128 + 15 = 143.
std::optional<int> ChildProcess::ExitCode() {
    int status = 0;
    if (!_exitCode && waitpid(_id, &status, WNOHANG) == _id)
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return _exitCode;
}

}  // namespace velkor
