#include "backend/player/guess_limit.h"

#include <fmt/core.h>

namespace velkor {
namespace {

constexpr double SecondsPerHour = 3600.0;

}  // namespace

GuessLimit::GuessLimit(Settings settings, std::string_view what)
    : _accounts(
          {static_cast<double>(settings.perAccountPerHour), static_cast<double>(settings.perAccountPerHour)}),
      _route({static_cast<double>(settings.perSecond), settings.perSecond * SecondsPerHour, 1}),
      _refusing(fmt::format("{} are tried more often than they may be (perAccountPerHour {}, perSecond {}); "
                            "the tries beyond are refused",
                            what, settings.perAccountPerHour, settings.perSecond)) {}

bool GuessLimit::Take(int64_t account, double now) {
    if (_accounts.Take(std::to_string(account), now) && _route.Take({}, now)) return true;
    _refusing.Refused(now);
    return false;
}

}  // namespace velkor
