#include "backend/player/secrets.h"

#include <algorithm>
#include <array>

#include "engine/io/crypto.h"

namespace velkor::Secrets {
namespace {

/// 32 symbols, so 5 bits each: no 0, 1, I or O.
constexpr std::string_view Alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr size_t CodeLetters = 20;
constexpr size_t GroupLetters = 5;

}  // namespace

UniqueId NewToken() {
    // Drawn from the system's source for many tokens at once, since most of a draw's cost is its locks; a
    // token's bytes leave the pool as it is handed out.
    thread_local std::array<uint8_t, 4096> pool;
    thread_local size_t used = pool.size();
    UniqueId::Bytes bytes;
    if (used + bytes.size() > pool.size()) {
        Crypto::FillRandom(pool);
        used = 0;
    }
    std::copy_n(pool.begin() + static_cast<std::ptrdiff_t>(used), bytes.size(), bytes.begin());
    std::fill_n(pool.begin() + static_cast<std::ptrdiff_t>(used), bytes.size(), uint8_t{0});
    used += bytes.size();
    return UniqueId(bytes);
}

std::string NewRecoveryCode() {
    std::array<uint8_t, CodeLetters> random;
    Crypto::FillRandom(random);
    std::string code;
    for (size_t letter = 0; letter < CodeLetters; ++letter) {
        if (letter > 0 && letter % GroupLetters == 0) code += '-';
        code += Alphabet[random[letter] % Alphabet.size()];
    }
    return code;
}

std::string HashToken(UniqueId token) {
    const auto& bytes = token.ToByteArray();
    return Crypto::Sha256({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string HashRecoveryCode(std::string_view code) {
    std::string plain;
    for (const char letter : code) {
        if (letter == '-' || letter == ' ') continue;
        plain += static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    }
    return Crypto::Sha256("recovery:" + plain);
}

}  // namespace velkor::Secrets
