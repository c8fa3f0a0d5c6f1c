#pragma once

#include <atomic>
#include <memory>

#include "backend/player/live_player.h"
#include "engine/core/wall_clock.h"
#include "engine/io/user_folders.h"
#include "rehearsal/rehearsal.h"
#include "tests/engine/core/log_capture.h"
#include "tests/ui/ui_driver.h"

namespace velkor {

class App;
class InProcessBackend;
class PrivateProfile;

/// The whole game from a first launch: the game with its menus, the metagame server in this process, and
/// the simulated race server, on which bots fill the seats that no player takes, all on one virtual clock.
/// Races steer by themselves (see `Rehearsal`). The players live in `folder`, so `Restart` brings back the
/// same player with all it had.
///
///     ASSERT_TRUE(ReachesHome());        // a new player comes through the first-time flow first
///     ui().Click("Play");
///     ASSERT_TRUE(Reaches(GameStateId::TourMap));
class WholeGameTest : public testing::Test {
public:
    static constexpr double FrameSeconds = 0.02;
    static constexpr double LongestRaceSeconds = 400.0;

    /// Changes the content's settings of the backend's matchmaking.
    using Tuning = std::function<void(MatchmakingData&)>;
    /// Bots that a plain driver beats: a race's winner gets a chest.
    static void EasyBots(MatchmakingData& matchmaking);

    /// Launches the game, whose world is then the current one.
    explicit WholeGameTest(Tuning matchmaking = EasyBots);
    ~WholeGameTest() override;

    /// Closes the game and its backend, which stores what it holds, and launches both again on `folder`.
    void Restart();

    void Step(int frames = 1);
    void Run(double seconds);
    /// False when the condition does not hold within `limit` virtual seconds.
    bool RunUntil(const std::function<bool()>& condition, double limit = 60.0);
    bool Reaches(GameStateId screen, double limit = 60.0);
    /// Home, at rest and with no pop-up over it: those it shows by itself are closed. A new player is first
    /// led through the first-time flow as if done with it at once.
    bool ReachesHome(double limit = 60.0);

    /// Another player on this machine, with a data folder of its own, whose game runs beside the first
    /// against the same backend. It has no driver: in a race its car is left to itself.
    struct Rival {
        TemporaryFolder folder;
        World world;
        UIDriver ui;
        GameClient* client = nullptr;

        explicit Rival(std::function<void()> step) : ui(world, std::move(step)) {}
        App& GetApp();
        GameStateId Screen();
    };
    Rival& AddRival();
    bool RivalReachesHome(double limit = 60.0);

    World& world() { return _launch->world; }
    UIDriver& ui() { return _launch->ui; }
    Rehearsal& game() { return _launch->game; }
    GameClient& Client() { return game().Client(); }
    App& GetApp() { return *game().GetApp(); }
    InProcessBackend& Backend() { return *game().Backend(); }
    const PrivateProfile& Profile();

    LogCapture log;
    TemporaryFolder folder;

private:
    struct Launch {
        World world;
        Rehearsal game{world, 0};
        UIDriver ui;
        Subscription backstage;

        explicit Launch(std::function<void()> step);
    };

    /// The screens of one game, whichever player's.
    struct Seat {
        GameClient& client;
        UIDriver& ui;

        /// Home is the screen, whatever pop-ups stand over it.
        bool HomeShows() const;
        bool AtHome() const;
    };

    bool ReachesHome(const Seat& seat, double limit);
    /// The calendar of the world runs on the virtual clock, across restarts, as a player's would while the
    /// game waits: fuel, chests and offers come due with the game's time and not with the machine's speed.
    void KeepTheDateOf(World& world);

    Tuning _tuning;
    const DateTime _firstLaunch = SystemUtcNow();
    std::atomic<double> _elapsed = 0.0;  ///< virtual seconds since the first launch
    std::unique_ptr<Launch> _launch;

protected:
    std::unique_ptr<Rival> _rival;  ///< after the launch, whose backend it plays against
};

}  // namespace velkor
