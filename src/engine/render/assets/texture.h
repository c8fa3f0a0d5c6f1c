#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/assets/gpu_asset.h"
#include "engine/render/assets/image.h"

namespace velkor {

enum class TextureFormat {
    Color,      ///< four bytes a texel
    Mask,       ///< one byte a texel, read as white with that alpha
    Floats,     ///< four floats a texel, never filtered
    Depth,      ///< 24 bits, read as a number
    ShadowMap,  ///< 24 bits, read through a depth comparison
};

enum class Filter {
    Nearest,
    Linear,
    Mipmapped,
    MipmappedCoarsely,  ///< from the nearest level alone: half the work, and good enough for noise
};

struct Sampling {
    Filter filter = Filter::Linear;
    bool repeat = false;
};

struct TextureShape {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::Color;
    bool isCube = false;
    int samples = 1;  ///< above 1, drawing into the texture is anti-aliased

    bool operator==(const TextureShape&) const = default;
};

/// A picture, cube map or table for shaders to read. Any texture can also be drawn into.
///
/// v = 0 is the first row of the texels: the top of an image, but the bottom of what a camera drew.
class Texture : public GpuAsset {
public:
    /// A texture without texels of its own, to be drawn into or given some with `EditTexels`.
    explicit Texture(TextureShape shape, Sampling sampling = {}) : _shape(shape), _sampling(sampling) {}
    explicit Texture(const Image& image, Sampling sampling = {});
    /// A cube map; the faces look along +x, -x, +y, -y, +z and -z.
    explicit Texture(const std::array<Image, 6>& faces, Sampling sampling = {});

    int Width() const { return _shape.width; }
    int Height() const { return _shape.height; }
    const TextureShape& Shape() const { return _shape; }
    Sampling GetSampling() const { return _sampling; }

    std::span<const std::byte> Texels() const { return _texels; }
    /// The texels row by row, zero at first. What is written shows at the next draw.
    std::span<std::byte> EditTexels();
    /// The same for some rows of a flat texture. Only those are sent to the device again.
    std::span<std::byte> EditRows(int first, int count);
    /// The version in which each row last changed; empty when all changed together.
    std::span<const std::uint64_t> RowVersions() const { return _rowVersions; }

private:
    TextureShape _shape;
    Sampling _sampling;
    std::vector<std::byte> _texels;
    std::vector<std::uint64_t> _rowVersions;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace velkor
