#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/assets/property_block.h"

namespace velkor::gl {

/// One variant of a shader, compiled and linked.
///
/// A shader is one file in content/shaders that serves both stages: `VERTEX` or `FRAGMENT` is defined for
/// it, and `#include "other.glsl"` pastes another file, once.
class Program {
public:
    struct Uniform {
        PropertyId id;
        int location;
        unsigned type;
        int unit;        ///< for a sampler; otherwise -1
        Matrix4 loaded;  ///< what the program holds now; a vector is its first column
    };

    /// A failure is logged, and leaves a program that is not valid.
    Program(const std::string& shaderName, std::span<const std::string> defines);
    Program(const Program&) = delete;
    ~Program();

    bool IsValid() const { return _program != 0; }
    void Use() const;
    std::span<Uniform> Uniforms() { return _uniforms; }
    /// It reads "_Time", and so may draw something else in each frame however still the scene stands.
    bool ReadsClock() const { return _readsClock; }
    /// Sets a number, vector or matrix of the program in use; none is zero.
    static void Load(Uniform& uniform, const PropertyValue* value);

private:
    void FindUniforms();

    unsigned _program = 0;
    std::vector<Uniform> _uniforms;
    bool _readsClock = false;
};

}  // namespace velkor::gl
