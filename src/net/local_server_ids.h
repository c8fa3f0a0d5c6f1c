#pragma once

#include "foundation/unique_id.h"

/// What a client needs to know to join `velkor-server -local`, which has no matchmaker to tell it.
namespace velkor::LocalServer {

inline constexpr UniqueId MatchId{"8e8b646d-27e6-413d-9015-de6d64c70f67"};
inline constexpr UniqueId PlayerId{"3a18fc77-7728-4192-a233-50a7d168a480"};
inline constexpr int DefaultPort = 7777;

}  // namespace velkor::LocalServer
