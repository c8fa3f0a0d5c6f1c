#pragma once

/// The map of the tours, seen from above.
namespace velkor::tourmap {

inline constexpr const char* TourMapScene = "TourMap";
/// The object that carries the `TourMap`.
inline constexpr const char* TourMapTag = "TourMap";

void BuildTourMapScene();
/// Makes it known to the current world.
void RegisterScenes();

}  // namespace velkor::tourmap
