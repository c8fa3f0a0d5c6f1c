/*
 * Parses the text as IPv6 once and picks the key's form from its bytes.
 */
#include "platform/network/address_block.h"

#include <array>

#include <arpa/inet.h>
#include <fmt/core.h>

namespace velkor {

std::string AddressBlock(std::string_view numericAddress) {
    const std::string text(numericAddress);
    in6_addr address{};
    if (inet_pton(AF_INET6, text.c_str(), &address) != 1) return text;
    const uint8_t* bytes = address.s6_addr;
    constexpr std::array<uint8_t, 12> MappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::equal(MappedPrefix.begin(), MappedPrefix.end(), bytes))
        return fmt::format("{}.{}.{}.{}", bytes[12], bytes[13], bytes[14], bytes[15]);
    return fmt::format("{:02x}{:02x}:{:02x}{:02x}:{:02x}{:02x}:{:02x}{:02x}::/64", bytes[0], bytes[1],
                       bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
}

}  // namespace velkor
