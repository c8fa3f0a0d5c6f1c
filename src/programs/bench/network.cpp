#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "server/boot/server_loop.h"
#include "server/boot/server_startup_local.h"
#include "server/simulation/simulated_venue.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELKOR_HAS_CALLGRIND 1
#endif

namespace velkor::bench {
namespace {

constexpr int MatchesAtOnce = 12;
constexpr int Rounds = 17;  // of twelve: just over 200 matches
constexpr std::chrono::seconds IdleTime{5};
/// The server's steps of a round that a profiler sees, while every match races.
constexpr int ProfiledFrom = 1000;
constexpr int ProfiledSteps = 250;

/// Steps the venue's racers on a thread of their own, in turns with the server: the races are the same step
/// for step as on one thread, but the clients' worlds, whose step takes some 1.6 times as many instructions
/// as their matches' steps on the server, no longer pass through the server's core and its caches between two
/// of its steps. Each side spins while the other has its turn: one that slept would give its core away, and
/// wake on whichever core is idle, with caches that others have filled.
class RacersApart {
public:
    explicit RacersApart(SimulatedVenue& venue)
        : _venue(venue), _thread([this](const std::stop_token& stop) { Run(stop); }) {}
    ~RacersApart() {
        _thread.request_stop();
        _racersTurns.fetch_add(1, std::memory_order_release);
    }
    RacersApart(const RacersApart&) = delete;
    RacersApart& operator=(const RacersApart&) = delete;

    /// Returns once the racers have taken their step.
    void Step() {
        _racersTurns.fetch_add(1, std::memory_order_release);
        WaitFor(_serverTurns, ++_steps);
        if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
    }

private:
    static void WaitFor(const std::atomic<std::uint64_t>& turns, std::uint64_t count) {
        while (turns.load(std::memory_order_acquire) < count) {
#if defined(__x86_64__)
            __builtin_ia32_pause();
#endif
        }
    }

    void Run(const std::stop_token& stop) {
        for (std::uint64_t step = 1;; ++step) {
            WaitFor(_racersTurns, step);
            if (stop.stop_requested()) return;
            try {
                _venue.StepRacers();
            } catch (...) {
                _failure = std::current_exception();
            }
            _serverTurns.fetch_add(1, std::memory_order_release);
        }
    }

    SimulatedVenue& _venue;
    std::atomic<std::uint64_t> _racersTurns{0};
    std::atomic<std::uint64_t> _serverTurns{0};
    std::uint64_t _steps = 0;
    std::exception_ptr _failure;  ///< handed over with the turn
    std::jthread _thread;
};

/// One step of the server. Under callgrind, when `profiled`, only the server's steps of the profiled window
/// are simulated and counted: the tool has one cache for every thread, which would hold the racers' worlds
/// between two of the server's steps where the server's own core holds its matches alone. Each switch empties
/// its caches, so that a step's misses count the lines that the step reads.
void StepServer(SimulatedVenue& venue, int step, bool profiled) {
#ifdef VELKOR_HAS_CALLGRIND
    profiled = profiled && RUNNING_ON_VALGRIND;
    if (profiled && step == 0) CALLGRIND_STOP_INSTRUMENTATION;
    profiled = profiled && step >= ProfiledFrom && step < ProfiledFrom + ProfiledSteps;
    if (profiled) CALLGRIND_START_INSTRUMENTATION;
    if (profiled && step == ProfiledFrom) CALLGRIND_ZERO_STATS;
    venue.StepServer();
    if (profiled) CALLGRIND_STOP_INSTRUMENTATION;
#else
    (void)step;
    (void)profiled;
    venue.StepServer();
#endif
}

/// The share of a core that the server takes while so many matches are raced to their ends. Only the server's
/// steps are timed, on its own thread.
double RaceOneRound(SimulatedVenue& venue, double& peakMegabytes, int matches = MatchesAtOnce,
                    bool profiled = false) {
    for (int i = 0; i < matches; ++i)
        venue.Join(venue.CreateMatch(1, AGameController::MaxCars), 0, RoughLine(0.1, 0.0f));

    double cpuSeconds = 0.0;
    double seconds = 0.0;
    {
        RacersApart racers(venue);
        for (int step = 0; std::ssize(venue.Server().ActiveMatches()) == matches; ++step) {
            const double start = ThreadCpuSeconds();
            StepServer(venue, step, profiled);
            cpuSeconds += ThreadCpuSeconds() - start;
            seconds += Time::FixedStep;
            racers.Step();
        }
    }
    peakMegabytes = ResidentMegabytes();

    if (!venue.RunUntil([&] { return venue.Server().ActiveMatches().empty(); }))
        throw std::runtime_error("a match did not end");
    venue.SendRacersHome();
    venue.results.clear();
    venue.Server().DisconnectAllClients();
    venue.Step();
    return cpuSeconds / seconds;
}

/// In real time, on a real socket.
double IdleShareOfACore() {
    World world;
    SceneObject::Create("Server").AddComponent<ServerStartupLocal>(
        ServerStartupLocal::Settings{.port = 0, .autoCreateMatch = false});
    const std::jthread timer([&] {
        std::this_thread::sleep_for(IdleTime);
        world.Post([&] { world.Quit(); });
    });
    const double start = ProcessCpuSeconds();
    RunServerLoop(world);
    return (ProcessCpuSeconds() - start) / IdleTime.count();
}

void MeasureLine(int roundTripMs, float loss) {
    World world;
    SimulatedVenue venue(world);
    auto& racer =
        venue.Join(venue.CreateMatch(1, AGameController::MaxCars), 0, RoughLine(roundTripMs / 1000.0, loss));
    if (!venue.RunUntil([&] { return racer.Car(); })) throw std::runtime_error("the racer could not join");

    std::vector<float> corrections;
    racer.Car()->Corrected.Connect([&](float metres) { corrections.push_back(metres); });
    const double start = Time::Now();
    if (!venue.RunUntil([&] { return racer.Result(); })) throw std::runtime_error("the race did not end");
    const double seconds = Time::Now() - start;
    std::ranges::sort(corrections);

    const auto figure = [&](std::string_view name) { return fmt::format("{}_at_{}_ms", name, roundTripMs); };
    Report(figure("received"), static_cast<double>(racer.host->bytesReceived) / seconds, "B/s");
    Report(figure("sent"), static_cast<double>(racer.host->bytesSent) / seconds, "B/s");
    Report(figure("corrections"), static_cast<double>(corrections.size()), "corrections");
    Report(figure("correction_p99"), corrections.empty() ? 0.0 : corrections[corrections.size() * 99 / 100],
           "m");
}

}  // namespace

void Server() {
    Report("idle_cpu", 100.0 * IdleShareOfACore(), "%");

    World world;
    SimulatedVenue venue(world);
    double megabytes = 0.0;
    const double together = RaceOneRound(venue, megabytes);
    Report("cpu_with_12_matches", 100.0 * together, "%");
    Report("memory_with_12_matches_and_their_clients", megabytes, "MB");
    for (int round = 1; round < Rounds; ++round) RaceOneRound(venue, megabytes);
    Report(fmt::format("memory_after_{}_matches", Rounds * MatchesAtOnce), megabytes, "MB");

    // A match that costs more when others run beside it is paying for theirs.
    const double alone = RaceOneRound(venue, megabytes, 1);
    Report("cpu_per_match_with_1_match", 100.0 * alone, "%");
    Report("cpu_per_match_with_12_matches", 100.0 * together / MatchesAtOnce, "%");
}

void ServerRound(int matches) {
    World world;
    SimulatedVenue venue(world);
    double megabytes = 0.0;
    const double share = RaceOneRound(venue, megabytes, matches, true);
    Report(fmt::format("cpu_per_match_with_{}_matches", matches), 100.0 * share / matches, "%");
}

void Net() {
    MeasureLine(0, 0.0f);
    MeasureLine(100, 0.02f);
    MeasureLine(300, 0.1f);
}

}  // namespace velkor::bench
