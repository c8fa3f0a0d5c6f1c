/*
 * Encrypts a text under a password into one file, and reverses that on reading. `Write` and `Read`
 * each derive the same `Secret` from the same password. Paths come from `FullPath`, which throws
 * for a name that is not plain.
 */
#include "foundation/save/save_file.h"

#include "engine/io/crypto.h"
#include "engine/io/files.h"

namespace velkor {
namespace {

constexpr std::string_view Salt = "\x56\x9c\x1e\x73\xd4\x28\xb1\x6f";
constexpr int Iterations = 1000;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Secret {
    explicit Secret(std::string_view password)
        : key(Crypto::DeriveKey(password, Salt, Iterations, Crypto::AesKeyBytes + Crypto::AesBlockBytes)),
          iv(key.substr(Crypto::AesKeyBytes)) {
        key.resize(Crypto::AesKeyBytes);
    }

    // Must stay declared before `iv`, whose initialiser copies the tail of the derived bytes
    // before the constructor's body cuts `key` to its own length.
    std::string key;
    std::string iv;
};

}  // namespace

std::filesystem::path SaveFile::FullPath() const {
    if (!Files::IsPlainName(_name)) throw FileError("'" + _name + "' is not a file name");
    return _folder / _name;
}

bool SaveFile::Exists() const {
    // The name is tested first, so a bad one gives false instead of an exception, and `Delete`
    // then does nothing.
    return Files::IsPlainName(_name) && Files::Exists(FullPath());
}

void SaveFile::Delete() const {
    if (Exists()) Files::Remove(FullPath());
}

void SaveFile::Write(std::string_view password, std::string_view text) const {
    const Secret secret(password);
    Files::Replace(FullPath(), Crypto::EncryptAes(text, secret.key, secret.iv));
}

std::string SaveFile::Read(std::string_view password) const {
    const Secret secret(password);
    auto text = Crypto::DecryptAes(Files::Read(FullPath()), secret.key, secret.iv);
    if (!text) throw CryptographicError("Cannot decrypt " + FullPath().string());
    if (text->starts_with(ByteOrderMark)) text->erase(0, ByteOrderMark.size());
    return std::move(*text);
}

}  // namespace velkor
