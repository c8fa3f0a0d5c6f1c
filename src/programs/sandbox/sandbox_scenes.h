#pragma once

#include <optional>
#include <string>

/// The development scenes. Each builds itself in the current world, which has a window and a quality tier.
namespace velkor::sandbox {

/// What the command line asks for. A scene takes what it has a use for, and has its own defaults.
struct Options {
    std::optional<std::string> track;
    std::optional<std::string> car;
    std::optional<std::string> name;  ///< of a view template or an ability
    std::optional<std::string> language;
};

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
