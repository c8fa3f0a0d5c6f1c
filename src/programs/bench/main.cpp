#include <functional>

#include "engine/core/log.h"
#include "engine/io/command_line.h"
#include "programs/bench/benchmarks.h"

namespace velkor::bench {
namespace {

struct Benchmark {
    std::string_view name;
    std::string_view help;
    std::function<void()> run;
};

std::vector<Benchmark> Benchmarks(double soakMinutes, bool pin, int leaderboardPlayers,
                                  const std::string& attack, int serverMatches, int steadyPhases) {
    return {
        {"config", "loading the built-in catalogue", Config},
        {"race", "simulating eight bots", Race},
        {"scenery", "loading and drawing every track, without cars", Scenery},
        {"server", "twelve matches on one server; with -matches, one round of that many alone",
         [=] { serverMatches > 0 ? ServerRound(serverMatches) : Server(); }},
        {"net", "a client's traffic and corrections", Net},
        {"frame", "drawing an online race of eight cars, with its HUD", Frame},
        {"series", "twenty races in a row, driven with the arrow keys", Series},
        {"ui", "a screen that does not change", Ui},
        {"backend",
         "the metagame server with 1,000 players over loopback; with -leaderboards, its boards; with "
         "-attack, "
         "an attack; with -steady, only the latency at a steady load",
         [=] {
             if (!attack.empty()) return BackendAttack(attack);
             leaderboardPlayers > 0 ? Leaderboards(leaderboardPlayers) : Backend(pin, steadyPhases);
         }},
        {"menu", "a launch to home against a backend in the same process, home at rest, and a push from it",
         Menu},
        {"soak", "players who come, race, drop, rejoin and leave at random, for -minutes",
         [=] { Soak(soakMinutes); }},
    };
}

int Main(const std::vector<std::string>& arguments) {
    std::string usage = "velkor-bench NAME: prints one \"figure value unit\" line for each figure.\n";
    double soakMinutes = 1.0;
    bool pin = false;
    bool leaderboards = false;
    int leaderboardPlayers = 20'000;
    std::string attack;
    int serverMatches = 0;
    int steadyPhases = 0;
    for (const Benchmark& benchmark : Benchmarks(soakMinutes, pin, 0, attack, 0, 0))
        usage += fmt::format("\n  {:<23}{}", benchmark.name, benchmark.help);

    std::string name;
    CommandLine commandLine(usage);
    commandLine.Operand(name);
    commandLine.Option("minutes", "N", "how long the soak runs", soakMinutes, 0.1, 24 * 60);
    commandLine.Switch("pin", "backend: run the server on a core of its own, and the load on the others",
                       pin);
    commandLine.Switch("leaderboards",
                       "backend: time every kind of leaderboard in a store of -players, not the server",
                       leaderboards);
    commandLine.Option("players", "N", "backend -leaderboards: how many players are stored",
                       leaderboardPlayers, 100, 10'000'000);
    commandLine.Option(
        "attack", "NAME",
        "backend: a stranger's attack, beside honest players: sessions, churn, crowd, recovery, "
        "new-players or boards",
        attack);
    commandLine.Option(
        "matches", "N",
        "server: race one round of N matches and nothing else, as a profiler would have it; "
        "under callgrind, only the server's steps 1,000 to 1,249 count, each from empty caches",
        serverMatches, 1, 12);
    commandLine.Option("steady", "N",
                       "backend: only N phases of the steady load, one after the other, for the latency's "
                       "figures; none of the throughput's",
                       steadyPhases, 1, 1000);
    if (!commandLine.Parse(arguments)) return 0;

    Log::SetConsoleLevel(LogLevel::Error);
    for (const Benchmark& benchmark : Benchmarks(soakMinutes, pin, leaderboards ? leaderboardPlayers : 0,
                                                 attack, serverMatches, steadyPhases)) {
        if (benchmark.name != name) continue;
        benchmark.run();
        return 0;
    }
    throw std::invalid_argument(fmt::format("there is no benchmark named \"{}\"; try -help", name));
}

}  // namespace
}  // namespace velkor::bench

int main(int argc, char** argv) {
    return velkor::RunProgram(argc, argv, velkor::bench::Main);
}
