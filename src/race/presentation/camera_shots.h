#pragma once

#include <array>

#include "car/presentation/race_camera.h"

namespace velkor {

class TrackController;

/// The scripted camera work before a start.
namespace CameraShots {

using Shot = std::array<KeyFrame, 2>;

/// A slow move past the nose, or the tail, of the car on a spawn slot.
Shot CarFront(const TrackController& track, int spawnSlot);
Shot CarRear(const TrackController& track, int spawnSlot);

/// Loops over the track's preview path.
void PlayTrackPreview(IRaceCamera& camera, const TrackController& track);

/// The shot of the car on `spawnSlot` for the count 3 or 2. Other counts have none.
void PlayCountdown(IRaceCamera& camera, const TrackController& track, int spawnSlot, int count);

}  // namespace CameraShots
}  // namespace velkor
