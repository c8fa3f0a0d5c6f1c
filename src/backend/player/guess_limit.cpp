/*
 * Charges each guess to two rate limits, the account's bucket and then the bucket of its address
 * block, and lets it through only when both have one left. A refusal by either goes to the one
 * shared warning.
 */
#include "backend/player/guess_limit.h"

#include <fmt/core.h>

#include "platform/network/address_block.h"

namespace velkor {
namespace {

constexpr double SecondsPerHour = 3600.0;

}  // namespace

GuessLimit::GuessLimit(Settings settings, std::string_view what, std::string_view setting,
                       std::string_view flag)
    : _accounts(
          {static_cast<double>(settings.perAccountPerHour), static_cast<double>(settings.perAccountPerHour)}),
      _blocks({static_cast<double>(settings.perAddressPerSecond),
               settings.perAddressPerSecond * SecondsPerHour, settings.addresses}),
      _refusing(fmt::format("{} are tried more often than they may be ({}.perAccountPerHour {}, {}; "
                            "{}.perAddressPerSecond {}); the tries beyond are refused",
                            what, setting, settings.perAccountPerHour, flag, setting,
                            settings.perAddressPerSecond)) {}

bool GuessLimit::Take(int64_t account, const std::string& address, double now) {
    // The account is asked first, so one that has run out takes nothing from its block's share.
    if (_accounts.Take(std::to_string(account), now) && _blocks.Take(AddressBlock(address), now)) return true;
    _refusing.Refused(now);
    return false;
}

}  // namespace velkor
