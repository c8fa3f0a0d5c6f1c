/*
 * Stamps each text with a tag and the local time before passing it to the engine's log.
 */
#include "foundation/logger.h"

#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"

namespace velkor::Logger {
namespace {

constexpr std::string_view Tag = "Game";

DateTime LocalNow() {
    const World* world = World::CurrentOrNull();  // worker threads have none
    const WallClock* clock = world ? world->FindService<WallClock>() : nullptr;
    // Without a world, or a clock provided to it, a temporary clock gives the time.
    return clock ? clock->LocalNow() : WallClock().LocalNow();
}

}  // namespace

void Write(LogLevel level, std::string_view format, std::span<const FormatArgument> arguments) {
    const std::string text = arguments.empty() ? std::string(format) : FormatTextOrRaw(format, arguments);
    // Gives lines such as "Game: 14:03:07.250 : Loaded".
    Log::Write(level, fmt::format("{}: {} : {}", Tag, LocalNow().ToString("HH:mm:ss.fff"), text));
}

}  // namespace velkor::Logger
