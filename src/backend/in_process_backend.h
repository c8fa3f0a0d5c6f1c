#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/event.h"

namespace velkor {

class MetagameBackend;

/// The metagame server inside the caller's world, for tests and the rehearsal layer. It serves a loopback
/// port of its own and is polled at the start of every frame, on the world's clock: the link's time-outs
/// follow the world's real time, and every date (deals, fuel, offers) the world's `WallClock`, which the game
/// reads too. The game reaches it with a `MiraboMetagameClient` connected to `Host`, `Port()`.
class InProcessBackend {
public:
    static constexpr std::string_view Host = "127.0.0.1";

    struct Settings {
        /// Where the database lives, as `velkor-backend -data` has it; empty keeps it in memory.
        std::filesystem::path dataFolder;
        int port = 0;  ///< 0 takes any free one
        bool trustBillingStandIn = true;
    };

    /// Uses the world's configuration database, loading the built-in files unless it is loaded.
    explicit InProcessBackend(Settings settings);
    InProcessBackend() : InProcessBackend(Settings()) {}
    ~InProcessBackend();

    int Port() const;
    MetagameBackend& Backend() { return *_backend; }

private:
    std::unique_ptr<MetagameBackend> _backend;
    Subscription _eachFrame;
};

}  // namespace velkor
