#pragma once

namespace velkor {

/// Starts what runs from the moment the game loads, in the order it needs: the stand-ins for the outside
/// components, monitoring, consent, analytics, attribution, remote configuration and the A/B tests.
/// Call it once, after `UsePlayerStorage`.
void StartServiceModules();

}  // namespace velkor
