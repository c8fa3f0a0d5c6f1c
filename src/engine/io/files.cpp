#include "engine/io/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor::Files {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view verb, const fs::path& path) {
    const std::string reason = std::generic_category().message(errno);
    throw FileError(fmt::format("Cannot {} {}: {}", verb, path.string(), reason));
}

class OpenFile {
public:
    OpenFile(const fs::path& path, int flags, mode_t mode = 0666)
        : _path(path), _descriptor(open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (_descriptor < 0) Fail("open", path);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    std::string ReadAll(size_t maxBytes = SIZE_MAX) {
        std::string bytes;
        char buffer[1 << 16];
        while (const ssize_t count = read(_descriptor, buffer, sizeof buffer)) {
            if (count < 0 && errno != EINTR) Fail("read", _path);
            if (count > 0) bytes.append(buffer, static_cast<size_t>(count));
            if (bytes.size() > maxBytes) TooLarge(maxBytes);
        }
        return bytes;
    }

    void RequireRegular(size_t maxBytes) {
        struct stat status{};
        if (fstat(_descriptor, &status) != 0) Fail("read", _path);
        if (!S_ISREG(status.st_mode)) {
            throw FileError(fmt::format("Cannot read {}: it is not a regular file", _path.string()));
        }
        if (static_cast<size_t>(status.st_size) > maxBytes) TooLarge(maxBytes);
    }

    void WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) Fail("write", _path);
            if (count > 0) bytes.remove_prefix(static_cast<size_t>(count));
        }
    }

    void Sync() {
        if (fdatasync(_descriptor) != 0) Fail("write", _path);
    }

private:
    [[noreturn]] void TooLarge(size_t maxBytes) const {
        throw FileError(fmt::format("Cannot read {}: it is larger than {} bytes", _path.string(), maxBytes));
    }

    fs::path _path;
    int _descriptor;
};

void MakeFolderOf(const fs::path& path) {
    std::error_code reportedByOpen;
    fs::create_directories(path.parent_path(), reportedByOpen);
}

}  // namespace

std::string Read(const fs::path& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
}

std::string ReadRegular(const fs::path& path, size_t maxBytes) {
    // Opening a pipe for reading would wait for a writer.
    OpenFile file(path, O_RDONLY | O_NONBLOCK);
    file.RequireRegular(maxBytes);
    return file.ReadAll(maxBytes);
}

std::optional<std::string> TryRead(const fs::path& path) {
    if (!Exists(path)) return std::nullopt;
    try {
        return Read(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void Replace(const fs::path& path, std::string_view bytes, Access access) {
    MakeFolderOf(path);
    const fs::path draft = fmt::format("{}.{}.tmp", path.string(), gettid());
    Remove(draft);
    try {
        OpenFile file(draft, O_WRONLY | O_CREAT | O_EXCL, access == Access::OwnerOnly ? 0600 : 0666);
        file.WriteAll(bytes);
        file.Sync();
        if (std::rename(draft.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (const FileError&) {
        Remove(draft);
        throw;
    }
}

void AppendLine(const fs::path& path, std::string_view line, size_t maxBytes) {
    std::error_code missing;
    const auto size = fs::file_size(path, missing);
    if (missing) {
        MakeFolderOf(path);
    } else if (size + line.size() >= maxBytes) {
        if (std::rename(path.c_str(), (path.string() + ".old").c_str()) != 0) Fail("rotate", path);
    }
    OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).WriteAll(std::string(line.substr(0, maxBytes - 1)) + '\n');
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Remove(const fs::path& path) {
    std::error_code error;
    return fs::remove(path, error);
}

std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

bool IsPlainName(std::string_view name) {
    constexpr std::string_view Forbidden("/\0", 2);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(Forbidden) == name.npos;
}

}  // namespace velkor::Files
