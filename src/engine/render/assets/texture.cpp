/*
 * Sizes and fills a texture's texels in memory and records what changed. Both ways of editing take
 * a new version; `EditTexels` forgets the row versions, while `EditRows` stamps the rows it hands
 * out.
 */
#include "engine/render/assets/texture.h"

#include <algorithm>
#include <stdexcept>

namespace velkor {
namespace {

std::size_t BytesPerTexel(TextureFormat format) {
    if (format == TextureFormat::Mask) return 1;
    return format == TextureFormat::Floats ? 4 * sizeof(float) : 4;
}

}  // namespace

Texture::Texture(const Image& image, Sampling sampling)
    : Texture(TextureShape{image.width, image.height}, sampling) {
    std::ranges::copy(std::as_bytes(std::span(image.pixels)), EditTexels().begin());
}

Texture::Texture(const std::array<Image, 6>& faces, Sampling sampling)
    : Texture(TextureShape{.width = faces[0].width, .height = faces[0].width, .isCube = true}, sampling) {
    auto next = EditTexels().begin();
    for (const Image& face : faces) {
        // Both sides are held against the first face's width, so a first face that isn't square
        // fails too.
        if (face.width != Width() || face.height != Width()) {
            throw std::invalid_argument("The faces of a cube map must be equal squares");
        }
        next = std::ranges::copy(std::as_bytes(std::span(face.pixels)), next).out;
    }
}

std::span<std::byte> Texture::EditTexels() {
    _texels.resize(BytesPerTexel(_shape.format) * Width() * Height() * (_shape.isCube ? 6 : 1));
    _rowVersions.clear();
    MarkChanged();
    return _texels;
}

std::span<std::byte> Texture::EditRows(int first, int count) {
    const std::size_t rowBytes = BytesPerTexel(_shape.format) * Width();
    _texels.resize(rowBytes * Height());
    // Must come before the new version is taken, as rows without a version get the old one. If the
    // version goes from 7 to 8 while rows 2 and 3 are edited, those get 8 and the others 7.
    _rowVersions.resize(Height(), Version());
    MarkChanged();
    std::fill_n(_rowVersions.begin() + first, count, Version());
    return std::span(_texels).subspan(first * rowBytes, count * rowBytes);
}

}  // namespace velkor
