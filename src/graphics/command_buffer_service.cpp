#include "graphics/command_buffer_service.h"

#include <algorithm>

namespace velkor {

void CommandBufferService::Register(std::string_view tag, CommandBufferEvent initialize,
                                    CommandBufferEvent loadCommands, CommandBufferEvent render) {
    auto phase = _registeredBuffers[std::string(tag)].phases.begin();
    for (const CommandBufferEvent& event : {initialize, loadCommands, render}) {
        if (event) phase->push_back(event);
        ++phase;
    }
    Update(tag);
}

void CommandBufferService::Unregister(std::string_view tag, CommandBufferEvent initialize,
                                      CommandBufferEvent loadCommands, CommandBufferEvent render) {
    const auto found = _registeredBuffers.find(tag);
    if (found == _registeredBuffers.end()) return;
    auto phase = found->second.phases.begin();
    for (const CommandBufferEvent& event : {initialize, loadCommands, render}) {
        const auto last = std::find(phase->rbegin(), phase->rend(), event);
        if (last != phase->rend()) phase->erase(std::next(last).base());
        ++phase;
    }
    Update(tag);
}

void CommandBufferService::Update(std::string_view tag) {
    const auto found = _registeredBuffers.find(tag);
    if (found == _registeredBuffers.end()) return;
    const CommandBufferRegister entry = found->second;  // a participant may join or leave meanwhile
    entry.commandBuffer->Reset();
    for (const auto& phase : entry.phases) {
        for (const CommandBufferEvent& event : phase) event(tag, entry.commandBuffer);
    }
}

}  // namespace velkor
