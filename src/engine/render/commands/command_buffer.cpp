/*
 * Counts a buffer's draws and appends one buffer's commands to another.
 */
#include "engine/render/commands/command_buffer.h"

#include <algorithm>

namespace velkor {

std::size_t CommandBuffer::DrawCount() const {
    return std::ranges::count_if(
        _commands, [](const Command& command) { return std::holds_alternative<DrawCommand>(command); });
}

void CommandBuffer::Append(const CommandBuffer& other) {
    // The other must not be this buffer itself, as `insert` forbids a vector's own range.
    _commands.insert(_commands.end(), other._commands.begin(), other._commands.end());
}

}  // namespace velkor
