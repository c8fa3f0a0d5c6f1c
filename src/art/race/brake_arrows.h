#pragma once

namespace velkor {

/// Adds the object that draws the player's brake ribbon as a run of arrows, and makes it the world's view of
/// it.
void AddBrakeArrows();

}  // namespace velkor
