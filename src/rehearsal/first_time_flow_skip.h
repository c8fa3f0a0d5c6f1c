#pragma once

namespace velkor {

class GameClient;
class MetagameBackend;

/// Done with the first-time flow at once, as a tester is: the game skips every step and the backend marks
/// them, which it does for the first online race's step only for one who has raced. So the backend is first
/// told of a race. The chests that the steps give are opened, as the tutorial's podium does. In the game's
/// world.
void SkipFirstTimeFlow(GameClient& client, MetagameBackend& backend);

}  // namespace velkor
