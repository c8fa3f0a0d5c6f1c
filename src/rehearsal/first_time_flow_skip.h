#pragma once

namespace velkor {

class GameClient;
class MetagameBackend;

/// Done with the first-time flow at once, as a tester is: the game skips every step, which the backend marks
/// and pays first at first hand, since it takes a step from the game only where its record shows it done. The
/// backend is also told of a race, as one who had played the flow would have run. The chests that the steps
/// give are opened, as the tutorial's podium does. In the game's world.
void SkipFirstTimeFlow(GameClient& client, MetagameBackend& backend);

}  // namespace velkor
