#pragma once

namespace velkor {

class World;

/// Ticks a world that has no window in real time, sleeping between its frames, until it quits.
void RunServerLoop(World& world);

}  // namespace velkor
