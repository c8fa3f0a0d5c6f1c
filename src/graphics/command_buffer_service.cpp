/*
 * Keeps three lists of callbacks under a tag and replays them into that tag's shared buffer
 * whenever someone joins, leaves or asks for an update. An entry stays in the map after its last
 * participant has left, with its buffer emptied.
 */
#include "graphics/command_buffer_service.h"

#include <algorithm>

namespace velkor {

void CommandBufferService::Register(std::string_view tag, CommandBufferEvent initialize,
                                    CommandBufferEvent loadCommands, CommandBufferEvent render) {
    const auto phases = _registeredBuffers[std::string(tag)].Phases();
    auto phase = phases.begin();
    for (const CommandBufferEvent& event : {initialize, loadCommands, render}) {
        // An absent event is not stored, but the phase still advances, so that the next event
        // lands in its own list.
        if (event) (*phase)->push_back(event);
        ++phase;
    }
    Update(tag);
}

void CommandBufferService::Unregister(std::string_view tag, CommandBufferEvent initialize,
                                      CommandBufferEvent loadCommands, CommandBufferEvent render) {
    const auto found = _registeredBuffers.find(tag);
    if (found == _registeredBuffers.end()) return;
    const auto phases = found->second.Phases();
    auto phase = phases.begin();
    for (const CommandBufferEvent& event : {initialize, loadCommands, render}) {
        std::vector<CommandBufferEvent>& events = **phase;
        const auto last = std::find(events.rbegin(), events.rend(), event);
        // The latest of several equal registrations goes. A reverse iterator's base lies one
        // element further on, hence the step before converting.
        if (last != events.rend()) events.erase(std::next(last).base());
        ++phase;
    }
    Update(tag);
}

void CommandBufferService::Update(std::string_view tag) {
    const auto found = _registeredBuffers.find(tag);
    if (found == _registeredBuffers.end()) return;
    // The copy shares the buffer pointer, so the commands still reach the registered buffer.
    CommandBufferRegister entry = found->second;  // a participant may join or leave meanwhile
    entry.commandBuffer->Reset();
    for (const auto* phase : entry.Phases()) {
        for (const CommandBufferEvent& event : *phase) event(tag, entry.commandBuffer);
    }
}

}  // namespace velkor
