#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velkor {

/// A save file that is damaged, or was written with another password.
struct CryptographicError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One text file, encrypted under a password. Its name must be a plain one, without folders.
class SaveFile {
public:
    SaveFile(std::string name, std::filesystem::path folder)
        : _name(std::move(name)), _folder(std::move(folder)) {}

    /// Throws `FileError` for a name that is not plain.
    std::filesystem::path FullPath() const;

    bool Exists() const;
    void Delete() const;

    /// Replaces the file atomically. Throws `FileError`.
    void Write(std::string_view password, std::string_view text) const;
    /// Throws `FileError` or `CryptographicError`. Damage is not always noticed, so check what comes back.
    std::string Read(std::string_view password) const;

private:
    std::string _name;
    std::filesystem::path _folder;
};

}  // namespace velkor
