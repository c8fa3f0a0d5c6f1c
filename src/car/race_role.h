#pragma once

namespace velkor {

/// Where a race runs, which decides what it may judge for itself.
enum class RaceRole {
    Offline,       ///< a client alone: it judges everything
    OnlineClient,  ///< predicts its own car and follows the server in the rest
    Server,
};

}  // namespace velkor
