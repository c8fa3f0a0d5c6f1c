#pragma once

/// The indoor scenes in which cars are shown off. Each has one base camera.
namespace velkor::showroom {

/// Its `GarageCarVisualController` is on the object with that class's tag.
inline constexpr const char* GarageScene = "Garage";
inline constexpr const char* GarageCameraTag = "GarageCamera";

/// Its `CarPresentationConfig` and its camera have the tags of the garage. The reveal starts as it loads.
inline constexpr const char* CarPresentationScene = "CarPresentation";

/// Its camera has a `MatchmakingCameraController`, and that class's tag.
inline constexpr const char* MatchmakingScene = "MatchmakingCar";

inline constexpr const char* PodiumScene = "Podium";
inline constexpr const char* PodiumSpawnTag = "PodiumSpawn";
inline constexpr const char* PodiumCameraTag = "PodiumCamera";

void BuildGarageScene();
void BuildCarPresentationScene();
void BuildMatchmakingScene();
void BuildPodiumScene();

/// Makes all four known to the current world.
void RegisterScenes();

}  // namespace velkor::showroom
