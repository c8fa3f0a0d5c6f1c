#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velkor {

/// A crash reporter's log, which is worth reading only beside a crash. What it is told during a session waits
/// in "crash-session.log" and reaches "crashes.log" only if the session crashes: as it ends, when it ends on
/// an uncaught exception or its world's exit code is not 0, or at the next start, when it never ended (a
/// fatal signal, or killed). A session that ends cleanly leaves nothing behind.
class CrashLog {
public:
    static constexpr const char* FileName = "crashes.log";
    static constexpr const char* SessionFileName = "crash-session.log";

    /// Keeps in `crashes.log` what a session that never ended left in the folder.
    CrashLog(std::filesystem::path folder, size_t maxBytes);
    ~CrashLog();
    CrashLog(const CrashLog&) = delete;
    CrashLog& operator=(const CrashLog&) = delete;

    /// Throws `FileError`.
    void Append(std::string_view line);

private:
    /// Moves the session's lines to the end of `crashes.log`, under a line that says how the session ended.
    void Keep(std::string_view ending);
    /// Oldest first.
    std::string SessionLines() const;
    void RemoveSession() const;

    std::filesystem::path _folder;
    size_t _maxBytes;
};

}  // namespace velkor
