/*
 * Buffers a crash reporter's lines in a session file and decides at the session's two edges
 * whether to keep them. The constructor treats lines still on disk as a crash of the session
 * before, so a clean end has to remove them. A FileError in either place is logged and goes no
 * further.
 */
#include "platform/system/crash_log.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/io/files.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

std::filesystem::path Older(const std::filesystem::path& log) {
    return log.string() + ".old";
}

}  // namespace

CrashLog::CrashLog(std::filesystem::path folder, size_t maxBytes)
    : _folder(std::move(folder)), _maxBytes(maxBytes) {
    try {
        if (!SessionLines().empty()) Keep("the last session never ended, as on a fatal signal");
    } catch (const FileError& error) {
        Log::Warning("{}; the last session's crash is not kept", error.what());
    }
}

CrashLog::~CrashLog() {
    try {
        const World* world = World::CurrentOrNull();
        // Counts exceptions in flight, so this object has to be destroyed by the unwinding itself
        // to notice one.
        if (std::uncaught_exceptions() > 0) {
            Keep("the session ended on an uncaught exception");
        } else if (world && world->ExitCode() != 0) {
            Keep(fmt::format("the session ended with exit code {}", world->ExitCode()));
        } else {
            RemoveSession();
        }
    } catch (const FileError& error) {
        Log::Warning("{}; this session's crash is not kept", error.what());
    }
}

void CrashLog::Append(std::string_view line) {
    Files::AppendLine(_folder / SessionFileName, line, _maxBytes);
}

void CrashLog::Keep(std::string_view ending) {
    const std::string heading = fmt::format(
        "{} Crashed: {}. What the crash reporter was told, oldest first:", SystemUtcNow(), ending);
    std::string lines = SessionLines();
    if (lines.ends_with('\n')) lines.pop_back();
    // The latest lines, those nearest the crash, are the ones worth keeping.
    if (const size_t room = _maxBytes - heading.size() - 2; lines.size() > room) {
        // Cuts at a line break, so no line is kept in part: with room for 10 of the 14 bytes
        // "aaaa\nbbbb\ncccc", the search starts at 4 and leaves "bbbb\ncccc".
        const size_t start = lines.find('\n', lines.size() - room);
        lines.erase(0, start == lines.npos ? lines.size() : start + 1);
    }
    Files::AppendLine(_folder / FileName, lines.empty() ? heading : heading + '\n' + lines, _maxBytes);
    RemoveSession();
}

std::string CrashLog::SessionLines() const {
    const std::filesystem::path session = _folder / SessionFileName;
    // The older file comes first to keep the order; a missing file counts as empty.
    return Files::TryRead(Older(session)).value_or("") + Files::TryRead(session).value_or("");
}

void CrashLog::RemoveSession() const {
    const std::filesystem::path session = _folder / SessionFileName;
    Files::Remove(Older(session));
    Files::Remove(session);
}

}  // namespace velkor
