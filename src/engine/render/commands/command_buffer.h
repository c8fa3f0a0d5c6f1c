#pragma once

#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/assets/instances.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"

namespace velkor {

/// One draw call. Its assets are read when the call is executed, not when it is recorded.
struct DrawCommand {
    MeshPtr mesh;  ///< none draws one triangle that the shader places by `gl_VertexID`
    MaterialPtr material;
    Matrix4 transform;
    std::optional<IndexRange> range;  ///< none is the first submesh
    std::shared_ptr<const PropertyBlock> properties;
    InstancesPtr instances;  ///< if given, they take the place of `transform`
    ShaderPass pass = ShaderPass::Color;
};

struct TargetCommand {
    TexturePtr texture;  ///< none is the screen
    int cubeFace = 0;
};

struct ClearCommand {
    std::optional<Color> color;
    bool depth = true;
};

struct ViewCommand {
    Matrix4 view;
    Matrix4 projection;
};

struct ScissorCommand {
    std::optional<Rect> pixels;
};

struct GlobalCommand {
    PropertyId id;
    PropertyValue value;
};

/// Copies the target's colour, or its depth into a texture of depth format.
struct CopyCommand {
    TexturePtr destination;  ///< none is the screen
};

using Command = std::variant<DrawCommand, TargetCommand, ClearCommand, ViewCommand, ScissorCommand,
                             GlobalCommand, CopyCommand>;

/// Work for the graphics device, recorded now and executed later. It keeps its capacity when reset.
class CommandBuffer {
public:
    /// Keeps the capacity, and makes it twice the last use when that came near it, so that a frame a little
    /// busier than any before it allocates nothing.
    void Reset() {
        const std::size_t used = _commands.size();
        _commands.clear();
        if (4 * used > 3 * _commands.capacity()) _commands.reserve(2 * used);
    }
    std::span<const Command> Commands() const { return _commands; }
    std::size_t DrawCount() const;

    /// Also lifts the scissor.
    void SetTarget(TexturePtr texture, int cubeFace = 0) { Add(TargetCommand{std::move(texture), cubeFace}); }
    void ClearTarget(std::optional<Color> color, bool depth = true) { Add(ClearCommand{color, depth}); }
    void SetViewProjection(const Matrix4& view, const Matrix4& projection) {
        Add(ViewCommand{view, projection});
    }
    /// In pixels from the target's bottom left; none lifts it.
    void SetScissor(std::optional<Rect> pixels) { Add(ScissorCommand{pixels}); }
    void SetGlobal(PropertyId id, PropertyValue value) { Add(GlobalCommand{id, std::move(value)}); }
    void CopyTargetTo(TexturePtr destination) { Add(CopyCommand{std::move(destination)}); }
    void Draw(DrawCommand draw) { Add(std::move(draw)); }
    void Append(const CommandBuffer& other);

private:
    void Add(Command command) { _commands.push_back(std::move(command)); }

    std::vector<Command> _commands;
};

}  // namespace velkor
