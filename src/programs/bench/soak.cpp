#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include <fmt/core.h>

#include "backend/matchmaking/match_service.h"
#include "backend/matchmaking/matchmaking.h"
#include "backend/metagame_backend.h"
#include "car/car.h"
#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/module_data.h"
#include "metagame/replies/match_response.h"
#include "net/client/online_race.h"
#include "platform/cluster/cluster_services.h"
#include "platform/metagame_link/mirabo_client.h"
#include "platform/network/simulated_network.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "server/boot/server_startup.h"
#include "server/match/gameplay_server.h"
#include "server/simulation/headless_racer.h"
#include "server/simulation/simulated_venue.h"
#include "track/built_track.h"
#include "track/track_library.h"

// Players who come and go at random for as long as it is asked to run, against one race server and one
// metagame server, as the game's own code has them: each player signs in, searches, races over a bad line,
// loses that line for a while, gives up a race now and then, and signs out to come back later as the same
// player. What must hold: memory stays flat, nothing fails, and every race that began also ends.

namespace velkor::bench {
namespace {

constexpr int Players = 10;
constexpr double FrameSeconds = 0.02;
constexpr double RequestSeconds = 30.0;
constexpr double WarmUpSeconds = 60.0;       // before the first memory figure: caches fill, tracks are built
constexpr double DrainLimitSeconds = 400.0;  // for the races under way when time is up
constexpr double LongestSearchSeconds = 60.0;
constexpr double LongestRaceSeconds = 600.0;
constexpr int ProgressLines = 12;  // that show how memory goes over the run

double Uniform(Random& random, double low, double high) {
    return low + (high - low) * random.Value();
}

/// The race server and the racers' clients, each in a world of its own on one simulated network, stepped in
/// real time on a thread of their own: the race server and the metagame server call each other and wait.
class RaceSide {
public:
    struct Seat {
        MatchSetupInfo setup;
        LineConditions line;
    };

    /// What the players' side may ask, and what it hears back; guarded by `lock`.
    struct Shared {
        std::mutex lock;
        std::map<int, Seat> joins;
        std::map<int, double> cuts;  ///< s that each player's line is to be cut
        std::vector<int> leaves;
        std::map<int, bool> ended;  ///< each player's race: whether it saw the end
        int64_t corrections = 0;
        int64_t refusals = 0;
        int64_t rejoins = 0;  ///< after a cut line, by the client on its own
        int64_t lostRaces =
            0;  ///< whose client gave up rejoining, as when the race ended while it was cut off
        int64_t overlong = 0;  ///< races that a racer saw no end of
        int activeMatches = 0;
        int endedMatches = 0;
        double tracksMegabytes = 0.0;  ///< of heap, that the race server keeps for all its races
    };

    static constexpr std::string_view Host = "race-server";

    explicit RaceSide(std::shared_ptr<IClusterServices> services, std::uint64_t seed)
        : _thread([this, services = std::move(services), seed] { Run(services, seed); }) {}

    ~RaceSide() {
        _stopping = true;
        _thread.join();
    }

    bool HasFailed() const { return _failed; }

    Shared shared;

private:
    struct Racer {
        explicit Racer(std::shared_ptr<const ConfigDatabase> database) : client(std::move(database)) {}

        HeadlessRacer client;
        SimulatedHost* host = nullptr;
        LineConditions line;
        double cutUntil = 0.0;
        double joinedAt = 0.0;
        bool counted = false;
        bool gaveUp = false;
        Subscription corrections;
        Subscriptions rejoining;
    };

    void Run(const std::shared_ptr<IClusterServices>& services, std::uint64_t seed) {
        Log::Guard("The soak's race server", [&] {
            World world;
            world.Provide(services);
            Service<Random>().Seed(seed);
            SimulatedNetwork network(world, seed);
            network.Join(world, std::string(Host));
            // The race server keeps every track that it has raced on, some 1.5 MB each, and so its memory
            // grows until each has come up. They are built here first, so that memory at the start holds
            // them and what grows after is what the races leave behind.
            const double heapBefore = HeapMegabytes();
            std::vector<std::shared_ptr<const BuiltTrack>> tracks;
            for (const std::string& name : TrackLibrary::Names())
                tracks.push_back(Service<TrackLibrary>().Get(name));
            {
                std::scoped_lock lock(shared.lock);
                shared.tracksMegabytes = HeapMegabytes() - heapBefore;
            }
            auto& startup = SceneObject::Create("Server").AddComponent<ServerStartup>(
                ServerDefines{.port = 7777, .serverId = "soak"});
            const auto database = ConfigDatabase::BuiltIn();

            std::map<int, std::unique_ptr<Racer>> racers;
            const auto start = std::chrono::steady_clock::now();
            double now = 0.0;
            while (!_stopping && !world.IsQuitting()) {
                Apply(racers, network, database, now);
                world.Tick(FrameSeconds);
                for (auto& [player, racer] : racers) {
                    racer->host->line.cut = now < racer->cutUntil;
                    racer->client.GetWorld().Tick(FrameSeconds);
                    Watch(player, *racer, now);
                }
                Count(startup);
                now += FrameSeconds;
                std::this_thread::sleep_until(start + std::chrono::duration<double>(now));
            }
        });
        _failed = true;
    }

    void Apply(std::map<int, std::unique_ptr<Racer>>& racers, SimulatedNetwork& network,
               const std::shared_ptr<const ConfigDatabase>& database, double now) {
        std::scoped_lock lock(shared.lock);
        for (const int player : std::exchange(shared.leaves, {})) racers.erase(player);
        for (auto& [player, seat] : std::exchange(shared.joins, {})) {
            auto racer = std::make_unique<Racer>(database);
            racer->host = &network.Join(racer->client.GetWorld(), "player", seat.line);
            racer->client.Join(seat.setup);
            racer->joinedAt = now;
            Racer& joined = *racer;
            racer->rejoining +=
                joined.client.Client().OnReconnectedHandler.Subscribe([this] { ++shared.rejoins; });
            racer->rejoining += joined.client.Client().OnUnableToReconnectHandler.Subscribe(
                [&joined](int) { joined.gaveUp = true; });
            racers[player] = std::move(racer);
        }
        for (const auto& [player, seconds] : std::exchange(shared.cuts, {})) {
            if (const auto racer = racers.find(player); racer != racers.end())
                racer->second->cutUntil = now + seconds;
        }
    }

    void Watch(int player, Racer& racer, double now) {
        if (!racer.corrections) {
            if (ICar* car = racer.client.Car()) {
                racer.corrections = car->Corrected.Subscribe([this](float) {
                    std::scoped_lock lock(shared.lock);
                    ++shared.corrections;
                });
            }
        }
        if (racer.counted) return;
        const bool refused = racer.client.Refusal() != 0;
        const bool tooLong = now - racer.joinedAt > LongestRaceSeconds;
        if (!racer.client.Result() && !refused && !racer.gaveUp && !tooLong) return;
        racer.counted = true;
        std::scoped_lock lock(shared.lock);
        shared.ended[player] = racer.client.Result() != nullptr;
        shared.refusals += refused ? 1 : 0;
        shared.lostRaces += racer.gaveUp ? 1 : 0;
        if (tooLong) Log::Error("Player {} saw no end of its race in {} s", player, LongestRaceSeconds);
        shared.overlong += tooLong ? 1 : 0;
    }

    void Count(ServerStartup& startup) {
        const GameplayServer* server = startup.Server();
        const int active = server ? static_cast<int>(server->ActiveMatches().size()) : 0;
        std::scoped_lock lock(shared.lock);
        shared.activeMatches = active;
    }

    std::atomic<bool> _stopping = false;
    std::atomic<bool> _failed = false;
    std::thread _thread;
};

/// One player of the game as the metagame server sees it, on the players' side.
class Player {
public:
    enum class Stage { Away, SigningIn, Home, Searching, Racing };

    /// Players come over the first seconds, not all at once.
    Player(int index, Random& random) : _index(index), _random(random), _until(Uniform(random, 1.0, 10.0)) {}

    /// One frame of this player's life; `errors` counts what went wrong.
    void Step(double now, int backendPort, RaceSide::Shared& race, int64_t& errors, int64_t& races,
              bool closing) {
        switch (_stage) {
            case Stage::Away:
                if (!closing && now >= _until) SignIn(backendPort, errors);
                break;
            case Stage::SigningIn:
                if (!_asked && _link->State() == mirabo::MiraboClientState::Connected) Authenticate(errors);
                [[fallthrough]];
            case Stage::Searching:
                if (now >= _until) {
                    Log::Error("Player {} waited too long when {}", _index,
                               _stage == Stage::Searching ? "searching" : "signing in");
                    ++errors;
                    SignOut(now);
                }
                break;
            case Stage::Home:
                if (closing) {
                    SignOut(now);
                } else if (now >= _until) {
                    Search(now, errors);
                }
                break;
            case Stage::Racing: Race(now, race, races); break;
        }
    }

    bool IsAway() const { return _stage == Stage::Away; }
    int64_t OutOfFuel() const { return _outOfFuel; }
    bool IsRacing() const { return _stage == Stage::Racing; }

private:
    void SignIn(int port, int64_t& errors) {
        _stage = Stage::SigningIn;
        _until = Time::RealNow() + RequestSeconds;
        _link = std::make_shared<mirabo::MiraboClient>();
        _link->OnRoute(std::string(Matchmaking::MatchFoundRoute), [this, &errors](const std::string& text) {
            Found(FromJsonText<MatchResponse>(text), errors);
        });
        _link->Connect("127.0.0.1", port, R"({"stack":"default"})");
        _asked = false;
    }

    void Authenticate(int64_t& errors) {
        _asked = true;
        Call("metagame.playerHandler.authenticate", Json::Object({{"PlayerID", _token.ToString()}}), errors,
             [this](const Json& reply) {
                 const Json& profile = reply.At("Profile");
                 _token = UniqueId::Parse(profile.At("AccessToken").AsString());
                 _publicId = UniqueId::Parse(profile.At("PublicId").AsString());
                 AtHome(Time::RealNow());
             });
    }

    void SignOut(double now) {
        if (_link) _link->Dispose();
        _link.reset();
        _stage = Stage::Away;
        _until = now + Uniform(_random, 1.0, 30.0);
    }

    void AtHome(double now) {
        _stage = Stage::Home;
        _until = now + Uniform(_random, 0.5, 8.0);
    }

    void Search(double now, int64_t& errors) {
        if (_random.Value() < 0.1f) return SignOut(now);
        _stage = Stage::Searching;
        _until = now + LongestSearchSeconds;
        Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}}), errors,
             [](const Json&) {});
    }

    void Found(const MatchResponse& response, int64_t& errors) {
        if (_stage != Stage::Searching || response.code == MatchResponse::StillSearching) return;
        if (response.code != MatchResponse::Found && response.msg == Matchmaking::NeedsFuel) {
            // As the game's rules have it: the player goes away until the tank has filled again.
            ++_outOfFuel;
            return SignOut(Time::RealNow() + Uniform(_random, 60.0, 240.0));
        }
        if (response.code != MatchResponse::Found) {
            Log::Error("Player {} found no match: {}", _index, response.msg);
            ++errors;
            return AtHome(Time::RealNow());
        }
        _setup = MatchSetupInfo{.matchId = UniqueId::Parse(response.matchId),
                                .publicId = _publicId,
                                .serverAddress = response.host,
                                .port = response.port,
                                .trackId = response.trackId,
                                .tourId = response.tourId,
                                .matchProfiles = response.matchProfiles};
        _stage = Stage::Racing;
        _joined = false;
        _nextMishap = Time::RealNow() + Uniform(_random, 10.0, 60.0);
    }

    void Race(double now, RaceSide::Shared& race, int64_t& races) {
        std::scoped_lock lock(race.lock);
        if (!_joined) {
            const double roundTrip = Uniform(_random, 0.03, 0.3);
            race.joins[_index] = {_setup,
                                  RoughLine(roundTrip, static_cast<float>(Uniform(_random, 0.0, 0.05)))};
            race.ended.erase(_index);
            _joined = true;
            return;
        }
        if (const auto ended = race.ended.find(_index); ended != race.ended.end()) {
            races += ended->second ? 1 : 0;
            race.ended.erase(ended);
            race.leaves.push_back(_index);
            return AtHome(now);
        }
        if (now < _nextMishap) return;
        _nextMishap = now + Uniform(_random, 20.0, 90.0);
        if (_random.Value() < 0.15f) {
            // Gives the race up: the server's bot drives on, and the player is home at once.
            race.leaves.push_back(_index);
            return AtHome(now);
        }
        race.cuts[_index] =
            Uniform(_random, 0.5, 15.0);  // long cuts close the link, and the client reconnects
    }

    void Call(std::string route, const Json& body, int64_t& errors, std::function<void(const Json&)> done) {
        _link->Request(
            std::move(route), body.Dump(), RequestSeconds,
            [done = std::move(done)](const std::string& text) { done(Json::Parse(text)); },
            [this, &errors](const mirabo::MiraboError& error) {
                Log::Error("Player {} was refused: {} {}", _index, error.code, error.msg);
                ++errors;
                SignOut(Time::RealNow());
            });
    }

    int _index;
    Random& _random;
    double _until;
    Stage _stage = Stage::Away;
    std::shared_ptr<mirabo::MiraboClient> _link;
    UniqueId _token = UniqueId::Empty;
    UniqueId _publicId;
    MatchSetupInfo _setup;
    bool _joined = false;
    bool _asked = false;     ///< to authenticate, once connected
    int64_t _outOfFuel = 0;  ///< searches refused for it
    double _nextMishap = 0.0;
};

}  // namespace

void Soak(double minutes) {
    World world;
    Service<Random>().Seed(1);
    Random& random = Service<Random>();
    const auto services = MakeInProcessClusterServices();
    MetagameBackend backend({.port = 0}, ConfigDatabase::BuiltIn());
    MatchmakingData matchmaking = ModuleData::Load<MatchmakingData>();
    matchmaking.raceServerHost = RaceSide::Host;
    MatchService matches(backend, {.ownRaceServer = false, .matchmaking = matchmaking}, services);
    RaceSide race(services, 2);

    std::list<Player> players;
    for (int i = 0; i < Players; ++i) players.emplace_back(i, random);

    int64_t errors = 0;
    int64_t races = 0;
    double startMegabytes = 0.0;
    double startHeap = 0.0;
    const double progressSeconds = minutes * 60.0 / ProgressLines;
    double nextProgress = progressSeconds;
    double firstPeak = 0.0;
    double lastPeak = 0.0;
    double firstHeapPeak = 0.0;
    double lastHeapPeak = 0.0;
    int64_t frames = 0;
    const double start = WallSeconds();
    const double end = start + minutes * 60.0;
    double closingSince = 0.0;
    double lastFrame = start;
    while (true) {
        // The world keeps to the wall clock, since the metagame link and the backend's deadlines follow it.
        world.Tick(WallSeconds() - std::exchange(lastFrame, WallSeconds()));
        const double now = Time::RealNow();
        backend.Poll(now);
        matches.Update(now);
        const bool closing = WallSeconds() >= end;
        if (closing && closingSince == 0.0) closingSince = now;
        for (Player& player : players) player.Step(now, backend.Port(), race.shared, errors, races, closing);
        if (startMegabytes == 0.0 && WallSeconds() - start >= std::min(WarmUpSeconds, minutes * 30.0)) {
            startMegabytes = ResidentMegabytes();
            startHeap = HeapMegabytes();
        }
        if (WallSeconds() - start >= nextProgress) {
            nextProgress += progressSeconds;
            std::scoped_lock lock(race.shared.lock);
            fmt::print(stderr, "{:.0f} min: {} races, {} errors, {:.1f} MB resident, {:.1f} MB in use\n",
                       (WallSeconds() - start) / 60.0, races, errors, ResidentMegabytes(), HeapMegabytes());
        }
        if (race.HasFailed()) {
            Log::Error("The race server has stopped");
            ++errors;
            break;
        }
        if (closing) {
            std::scoped_lock lock(race.shared.lock);
            const bool allHome =
                std::ranges::all_of(players, [](const Player& player) { return player.IsAway(); });
            if (allHome && race.shared.activeMatches == 0 && matches.GetMatchmaking().RunningMatches() == 0)
                break;
            if (now - closingSince > DrainLimitSeconds) {
                Log::Error("Races were still under way {} s after the end", DrainLimitSeconds);
                ++errors;
                break;
            }
        }
        // The peaks of the first and the last quarter, when races are under way in both.
        if (++frames % 50 == 0) {
            const double share = (WallSeconds() - start) / (end - start);
            if (share < 0.25) {
                firstPeak = std::max(firstPeak, ResidentMegabytes());
                firstHeapPeak = std::max(firstHeapPeak, HeapMegabytes());
            }
            if (share > 0.75 && share <= 1.0) {
                lastPeak = std::max(lastPeak, ResidentMegabytes());
                lastHeapPeak = std::max(lastHeapPeak, HeapMegabytes());
            }
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds));
    }

    std::scoped_lock lock(race.shared.lock);
    Report("minutes", (WallSeconds() - start) / 60.0, "min");
    Report("races", static_cast<double>(races), "races");
    errors += race.shared.refusals + race.shared.overlong;
    Report("errors", static_cast<double>(errors), "errors");
    int64_t outOfFuel = 0;
    for (const Player& player : players) outOfFuel += player.OutOfFuel();
    Report("searches_without_fuel", static_cast<double>(outOfFuel), "searches");
    Report("refused_joins", static_cast<double>(race.shared.refusals), "joins");
    Report("rejoins", static_cast<double>(race.shared.rejoins), "rejoins");
    Report("races_lost_to_a_cut_line", static_cast<double>(race.shared.lostRaces), "races");
    Report("corrections", static_cast<double>(race.shared.corrections), "corrections");
    Report("races_still_running", static_cast<double>(matches.GetMatchmaking().RunningMatches()), "races");
    Report("memory_at_start", startMegabytes, "MB");
    Report("memory_at_end", ResidentMegabytes(), "MB");
    Report("heap_in_use_at_start", startHeap, "MB");
    Report("heap_in_use_by_the_tracks", race.shared.tracksMegabytes, "MB");
    Report("heap_in_use_at_end", HeapMegabytes(), "MB");
    Report("memory_peak_in_the_first_quarter", firstPeak, "MB");
    Report("memory_peak_in_the_last_quarter", lastPeak, "MB");
    Report("heap_in_use_peak_in_the_first_quarter", firstHeapPeak, "MB");
    Report("heap_in_use_peak_in_the_last_quarter", lastHeapPeak, "MB");
}

}  // namespace velkor::bench
