#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/command_line.h"

/// The development scenes. Each builds itself in the current world, which has a window and a quality tier.
namespace velkor::sandbox {

/// What the command line asks for. A scene takes what it has a use for, and has its own defaults.
struct Options {
    std::optional<std::string> track;
    std::optional<std::string> car;
    std::optional<std::string> name;  ///< of a view template or an ability
    std::optional<std::string> language;
};

/// One PNG of each state and popup of the gallery, named after it; with `only`, of that one alone.
void DrawScreenGallery(const std::filesystem::path& folder, PixelSize size, std::optional<int> quality,
                       const std::optional<std::string>& language, const std::optional<std::string>& only);

void UiSampleScene(const Options& options);
void ViewScene(const Options& options);

void GarageScene(const Options& options);
void PresentationScene(const Options& options);
void MatchmakingScene(const Options& options);
void PodiumScene(const Options& options);
void MetagameScene(const Options& options);
void StoreScene(const Options& options);

void TrackScene(const Options& options);
void CarScene(const Options& options);
void CarTestScene(const Options& options);
void CarTest1Scene(const Options& options);
void BotsScene(const Options& options);
void EffectsScene(const Options& options);

}  // namespace velkor::sandbox
