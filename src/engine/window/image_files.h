#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/assets/image.h"

namespace velkor {

/// Reads a PNG, or an SVG at its own size. Nothing if the file is missing or malformed.
std::optional<Image> LoadImage(const std::filesystem::path& file);
std::optional<Image> DecodeImage(std::string_view bytes);
/// Scales the drawing to fit the box; a side of 0 follows from the other.
std::optional<Image> RasterizeSvg(std::string_view svg, int width, int height);
[[nodiscard]] bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace velkor
