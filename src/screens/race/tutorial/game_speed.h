#pragma once

/// The speeds at which the tutorial lets the cars run.
namespace velkor::GameSpeed {

inline constexpr float Normal = 1.0f;
inline constexpr float Practice = 0.25f;
inline constexpr float Farewell = 0.1f;
inline constexpr float Choosing = 0.01f;
inline constexpr float Frozen = 0.001f;

inline constexpr float Transition = 0.25f;  ///< s that a change usually takes

}  // namespace velkor::GameSpeed
