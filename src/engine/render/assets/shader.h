#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

enum class Blend { Opaque, Alpha, Premultiplied, Additive, Multiply };

/// When in the frame a material is drawn. Any number between these will do too.
namespace queues {
constexpr int Opaque = 100;
/// After what stands on it, so that the depth test spares the hidden pixels.
constexpr int Ground = 200;
constexpr int Sky = 350;
/// Skid marks and blob shadows: blended, but under everything else that is.
constexpr int Decal = 460;
/// From here on, draws are sorted back to front.
constexpr int Transparent = 480;
}  // namespace queues

/// What a shader is run for. The numbers are the pass indices that command buffers take.
enum class ShaderPass { Color, ShadowCaster, Depth };

/// A program in content/shaders, and the fixed state that it is drawn with.
struct Shader {
    std::string name;  ///< the file's, without ".glsl"
    int queue = queues::Opaque;
    Blend blend = Blend::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    bool twoSided = false;
    bool castsShadows = true;  ///< it has a shadow-caster pass
    bool onSurface = false;    ///< pulled towards the eye, to lie on another surface without flicker

    /// Blended, two-sided, and leaving no depth or shadow.
    static Shader Blended(std::string name, Blend blend = Blend::Alpha, int queue = queues::Transparent);
    /// Blended, and over whatever was drawn before.
    static Shader Overlay(std::string name, Blend blend = Blend::Alpha);

    bool operator==(const Shader&) const = default;
};

/// Names that are `#define`d for a shader. Every combination in use is compiled once.
class Keywords {
public:
    void Set(std::string_view keyword, bool on = true);
    bool Has(std::string_view keyword) const;
    const std::vector<std::string>& All() const { return _keywords; }
    std::uint64_t Hash() const { return _hash; }

private:
    std::vector<std::string> _keywords;
    std::uint64_t _hash = 0;
};

}  // namespace velkor
