#include "engine/io/crypto.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace velkor::Crypto {
namespace {

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int Size(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

void Require(bool succeeded, const char* failure) {
    if (!succeeded) throw std::runtime_error(failure);
}

std::optional<std::string> RunAes(std::string_view input, std::string_view key, std::string_view iv,
                                  bool encrypt) {
    Require(key.size() == AesKeyBytes && iv.size() == AesBlockBytes, "Wrong AES key or vector size");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    std::string output(input.size() + AesBlockBytes, '\0');
    int body = 0;
    int tail = 0;
    if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), encrypt) ||
        !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Size(input)) ||
        !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(body + tail));
    return output;
}

}  // namespace

void FillRandom(std::span<uint8_t> bytes) {
    Require(RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1, "The system has no randomness");
}

std::string Sha1(std::string_view bytes) {
    std::string digest(SHA_DIGEST_LENGTH, '\0');
    Require(SHA1(In(bytes), bytes.size(), Out(digest)) != nullptr, "SHA-1 failed");
    return digest;
}

std::string Sha1Hex(std::string_view bytes) {
    return ToHex(Sha1(bytes));
}

std::string Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    Require(SHA256(In(bytes), bytes.size(), Out(digest)) != nullptr, "SHA-256 failed");
    return digest;
}

std::string DeriveKey(std::string_view password, std::string_view salt, int iterations, size_t length) {
    std::string key(length, '\0');
    Require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), Size(password), In(salt), Size(salt), iterations,
                                   Size(key), Out(key)) == 1,
            "Key derivation failed");
    return key;
}

std::string EncryptAes(std::string_view plain, std::string_view key, std::string_view iv) {
    auto cipher = RunAes(plain, key, iv, true);
    Require(cipher.has_value(), "Encryption failed");
    return std::move(*cipher);
}

std::optional<std::string> DecryptAes(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(cipher, key, iv, false);
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) text += {Digits[byte >> 4], Digits[byte & 0xF]};
    return text;
}

std::string ToBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<size_t>(EVP_EncodeBlock(Out(text), In(bytes), Size(bytes))));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    const size_t padding = text.size() - (text.find_last_not_of('=') + 1);
    if (text.size() % 4 != 0 || padding > 2 || text.find('=') < text.size() - padding) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(text), Size(text)) != Size(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace velkor::Crypto
