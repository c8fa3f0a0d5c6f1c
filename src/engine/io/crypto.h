#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Hashes, ciphers and encodings, over bytes held in strings.
namespace velkor::Crypto {

inline constexpr size_t AesKeyBytes = 32;
inline constexpr size_t AesBlockBytes = 16;

/// From the system's cryptographically strong source.
void FillRandom(std::span<uint8_t> bytes);

/// The 20 bytes of the digest.
std::string Sha1(std::string_view bytes);
/// The digest as 40 lower-case hex digits.
std::string Sha1Hex(std::string_view bytes);

/// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

/// PBKDF2 over HMAC-SHA1.
std::string DeriveKey(std::string_view password, std::string_view salt, int iterations, size_t length);

/// AES-256 in CBC mode with PKCS #7 padding.
std::string EncryptAes(std::string_view plain, std::string_view key, std::string_view iv);
/// Nothing when the length or the padding is wrong.
std::optional<std::string> DecryptAes(std::string_view cipher, std::string_view key, std::string_view iv);

std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace velkor::Crypto
