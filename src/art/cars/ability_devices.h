#pragma once

namespace velkor {

/// Registers the templates of what abilities leave in the world: "EmpDevice" and "SpikeTrap".
void RegisterAbilityDevices();

}  // namespace velkor
