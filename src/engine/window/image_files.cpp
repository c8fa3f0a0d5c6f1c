/*
 * Moves pictures between files or memory and Image by way of SDL surfaces. Loading ends in
 * ToImage, which accepts a null surface, so a failed load becomes an empty result there.
 */
#include "engine/window/image_files.h"

#include <cstring>
#include <memory>

#include <SDL_image.h>

namespace velkor {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

std::optional<Image> ToImage(const Surface& surface) {
    const Surface rgba =
        Own(surface ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba || rgba->w == 0 || rgba->h == 0) return std::nullopt;
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < image.height; ++y) {
        // Rows may be padded, so the pitch can exceed the width in bytes, and each row is copied
        // on its own.
        const auto* row =
            static_cast<const std::byte*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(&image.At(0, y), row, image.width * sizeof(Pixel));
    }
    return image;
}

// Borrows the bytes, which must outlive the stream.
SDL_RWops* Stream(std::string_view bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

std::optional<Image> LoadImage(const std::filesystem::path& file) {
    return ToImage(Own(IMG_Load(file.c_str())));
}

std::optional<Image> DecodeImage(std::string_view bytes) {
    return ToImage(Own(IMG_Load_RW(Stream(bytes), SDL_TRUE)));
}

std::optional<Image> RasterizeSvg(std::string_view svg, int width, int height) {
    SDL_RWops* stream = Stream(svg);
    if (!stream) return std::nullopt;
    const Surface surface = Own(IMG_LoadSizedSVG_RW(stream, width, height));
    // The SVG loader leaves its stream open, unlike the load in DecodeImage, which is told to
    // close it.
    SDL_RWclose(stream);
    return ToImage(surface);
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
    // The surface borrows the image's pixels, and freeing it leaves them alone. SDL asks for a
    // mutable pointer, but saving only reads.
    const Surface surface = Own(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(image.pixels.data()), image.width, image.height, 32,
        image.width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

}  // namespace velkor
