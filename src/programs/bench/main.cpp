#include "engine/core/log.h"
#include "engine/io/command_line.h"
#include "programs/bench/benchmarks.h"

namespace velkor::bench {
namespace {

struct Benchmark {
    std::string_view name;
    std::string_view help;
    void (*run)();
};

std::vector<Benchmark> Benchmarks() {
    return {
        {"config", "loading the built-in catalogue", Config},
        {"race", "simulating eight bots", Race},
        {"scenery", "loading and drawing every track, without cars", Scenery},
        {"server", "twelve matches on one server", Server},
        {"net", "a client's traffic and corrections", Net},
        {"frame", "drawing an online race of eight cars, with its HUD", Frame},
        {"series", "twenty races in a row, driven with the arrow keys", Series},
        {"ui", "a screen that does not change", Ui},
        {"backend", "the metagame server with 1,000 players over loopback", Backend},
        {"menu", "a launch to home against a backend in the same process, home at rest, and a push from it",
         Menu},
    };
}

int Main(const std::vector<std::string>& arguments) {
    std::string usage = "velkor-bench NAME: prints one \"figure value unit\" line for each figure.\n";
    for (const Benchmark& benchmark : Benchmarks())
        usage += fmt::format("\n  {:<23}{}", benchmark.name, benchmark.help);

    std::string name;
    CommandLine commandLine(usage);
    commandLine.Operand(name);
    if (!commandLine.Parse(arguments)) return 0;

    Log::SetConsoleLevel(LogLevel::Error);
    for (const Benchmark& benchmark : Benchmarks()) {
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
