#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/commands/command_buffer.h"

namespace velkor {

/// The buffer in which the shadow probe and the track art meet.
inline constexpr std::string_view StaticShadowsTag = "static-shadows";

/// A call of one member function on one object, which can be compared. An empty one is absent.
class CommandBufferEvent {
public:
    template <auto Method, class T>
    static CommandBufferEvent Of(T* object) {
        CommandBufferEvent event;
        event._object = object;
        event._call = [](void* self, std::string_view tag, const std::shared_ptr<CommandBuffer>& buffer) {
            (static_cast<T*>(self)->*Method)(tag, buffer);
        };
        return event;
    }

    void operator()(std::string_view tag, const std::shared_ptr<CommandBuffer>& buffer) const {
        _call(_object, tag, buffer);
    }
    explicit operator bool() const { return _call != nullptr; }
    bool operator==(const CommandBufferEvent&) const = default;

private:
    void* _object = nullptr;
    void (*_call)(void*, std::string_view, const std::shared_ptr<CommandBuffer>&) = nullptr;
};

/// Command buffers that several systems fill together, by tag: `Service<CommandBufferService>()`.
///
/// A buffer is rebuilt in three phases, so that every preparation comes before any draw and every draw
/// before any submission. Within a phase the participants are called in the order they joined.
class CommandBufferService {
public:
    // Both rebuild the buffer.
    void Register(std::string_view tag, CommandBufferEvent initialize, CommandBufferEvent loadCommands,
                  CommandBufferEvent render);
    void Unregister(std::string_view tag, CommandBufferEvent initialize, CommandBufferEvent loadCommands,
                    CommandBufferEvent render);
    void Update(std::string_view tag);

private:
    struct CommandBufferRegister {
        std::shared_ptr<CommandBuffer> commandBuffer = std::make_shared<CommandBuffer>();
        std::vector<CommandBufferEvent> onInitialize;
        std::vector<CommandBufferEvent> onLoadCommands;
        std::vector<CommandBufferEvent> onRender;

        /// In the order in which they run.
        std::array<std::vector<CommandBufferEvent>*, 3> Phases() {
            return {&onInitialize, &onLoadCommands, &onRender};
        }
    };

    std::map<std::string, CommandBufferRegister, std::less<>> _registeredBuffers;
};

}  // namespace velkor
