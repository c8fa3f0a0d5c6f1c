#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/commands/command_buffer.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/resources.h"

namespace velkor::gl {

/// What one execution of a command buffer drew.
struct RenderStatistics {
    int drawCalls = 0;
    int triangles = 0;        ///< of every instance
    bool readsClock = false;  ///< a shader that drew reads the clock
};

/// Executes command buffers on the current OpenGL ES 3.0 context.
class Device {
public:
    Device(PropertyBlock& globals, const Keywords& globalKeywords);

    std::string Name() const;
    RenderStatistics Execute(const CommandBuffer& commands, int screenWidth, int screenHeight);
    Image ReadScreen() const;

private:
    void Run(const DrawCommand& draw);
    void Run(const TargetCommand& target);
    void Run(const ClearCommand& clear);
    void Run(const ViewCommand& view);
    void Run(const ScissorCommand& scissor);
    void Run(const GlobalCommand& global);
    void Run(const CopyCommand& copy);

    Program& ProgramFor(const DrawCommand& draw);
    void SetState(const Shader& shader, ShaderPass pass);
    void LoadUniforms(Program& program, const DrawCommand& draw);
    const Texture& TextureFor(unsigned samplerType, const PropertyValue* value) const;

    PropertyBlock& _globals;
    const Keywords& _globalKeywords;
    PropertyBlock _builtIns;  ///< the view's and the object's matrices

    std::unordered_map<std::uint64_t, Program> _programs;
    CopyCache<Mesh, MeshCopy> _meshes;
    CopyCache<Instances, InstancesCopy> _instances;
    CopyCache<Texture, TextureCopy> _textures;
    Texture _white;
    Texture _whiteCube;
    Texture _noShadows;

    int _screenWidth = 0;
    int _screenHeight = 0;
    TargetCommand _target;
    unsigned _framebuffer = 0;
    bool _isResolved = false;  ///< the target's texture holds all that was drawn into its samples
    RenderStatistics _statistics;
};

}  // namespace velkor::gl
