#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/user_folders.h"
#include "platform/metagame_link/frame.h"
#include "platform/system/child_process.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"

namespace velkor::bench {
namespace {

using LinkFrame = mirabo::Frame;

constexpr int Players = 1000;
constexpr int Threads = 4;
constexpr int InFlight = 2;  ///< requests that each player keeps open
constexpr double PhaseSeconds = 4.0;
/// The steady load under which the latency is measured: the aim for the most that the server answers.
constexpr double SteadyRate = 10'000.0;

/// One player's connection. The load runs on a few threads of its own, which sleep in `poll` while the
/// server works, so that they take as little of the machine from it as they can.
struct Player {
    explicit Player(int port) : descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (descriptor < 0 || connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
            throw std::runtime_error("Cannot reach the backend");
        const int on = 1;
        setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    }
    Player(Player&& other) noexcept
        : descriptor(std::exchange(other.descriptor, -1)),
          reader(std::move(other.reader)),
          unsent(std::move(other.unsent)),
          open(std::move(other.open)),
          lastId(other.lastId),
          step(other.step) {}
    ~Player() {
        if (descriptor >= 0) close(descriptor);
    }

    void Send(const LinkFrame& frame) {
        unsent += frame.Encode();
        Flush();
    }

    void Flush() {
        const ssize_t sent =
            unsent.empty() ? 0 : send(descriptor, unsent.data(), unsent.size(), MSG_NOSIGNAL);
        if (sent > 0) unsent.erase(0, static_cast<size_t>(sent));
    }

    void Request(std::string route, std::string body, double now) {
        open[++lastId] = now;
        Send({LinkFrame::Kind::Request, lastId, std::move(route), std::move(body)});
    }

    /// The frames that have come in.
    std::vector<LinkFrame> Pump() {
        Flush();
        char buffer[1 << 16];
        while (true) {
            const ssize_t size = recv(descriptor, buffer, sizeof buffer, 0);
            if (size > 0) {
                reader.Append({buffer, static_cast<size_t>(size)});
            } else if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                break;
            } else {
                throw std::runtime_error("The backend closed a connection");
            }
        }
        std::vector<LinkFrame> frames;
        while (auto frame = reader.Next()) {
            if (frame->kind != LinkFrame::Kind::Heartbeat) frames.push_back(std::move(*frame));
        }
        return frames;
    }

    int descriptor;
    mirabo::FrameReader reader;
    std::string unsent;
    std::map<uint32_t, double> open;  ///< request id → when it was sent, s
    uint32_t lastId = 0;
    int step = 0;
};

constexpr std::string_view NewPlayer = R"({"PlayerID":"00000000-0000-0000-0000-000000000000"})";

/// The routes that change a player, in turn.
std::pair<std::string, std::string> NextChange(Player& player) {
    const int step = player.step++;
    switch (step % 4) {
        case 0:
            return {"metagame.playerHandler.changeName",
                    fmt::format(R"({{"Name":"Bench {:05}","FlagID":"b7dc3108-d58e-5448-8bf4-2a021f43049b",)"
                                R"("ProfileImageId":"132f6dfb-0fc4-e40a-7a4a-e54102f2201d"}})",
                                step % 100000)};
        case 1:
            return {"metagame.shopHandler.setPurchaseContext",
                    fmt::format(R"({{"purchaseContext":"Default","productSku":"velkor.gems_{}"}})",
                                step % 4 + 1)};
        case 2:
            return {"metagame.carHandler.equipCustomization",
                    fmt::format(R"({{"carId":"1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18","customizationId":"{}",)"
                                R"("customizationType":"Paint"}})",
                                step % 8 < 4 ? "00000000-0000-0000-0000-000000000000"
                                             : "f55e179e-43b7-547b-9b68-aeffab9c41b5")};
        default:
            return {"metagame.playerHandler.equipCar", R"({"carId":"1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18"})"};
    }
}

struct Tally {
    std::atomic<int64_t> answered = 0;
    std::atomic<int64_t> failed = 0;
    std::mutex mutex;
    std::vector<double> latencies;  ///< s
};

enum class Load { NewPlayers, Changes };

void Send(Player& player, Load load, double now) {
    if (load == Load::NewPlayers) {
        player.Request("metagame.playerHandler.authenticate", std::string(NewPlayer), now);
    } else {
        auto [route, body] = NextChange(player);
        player.Request(std::move(route), std::move(body), now);
    }
}

/// Drives a share of the players for a while. With no period each keeps `InFlight` requests open, which
/// finds the most the server can answer; with one, each sends a request every period, whatever is open, which
/// shows how long an answer takes under a steady load.
void Drive(std::vector<Player>& players, Load load, double until, double period, Tally& tally) {
    std::vector<double> latencies;
    std::vector<double> due(players.size());
    const double start = WallSeconds();
    for (size_t at = 0; at < players.size(); ++at) {
        due[at] = start + period * static_cast<double>(at) / static_cast<double>(players.size());
        if (period == 0.0) {
            for (int request = 0; request < InFlight; ++request) Send(players[at], load, start);
        }
    }
    std::vector<pollfd> waiting(players.size());
    for (size_t at = 0; at < players.size(); ++at) waiting[at] = {players[at].descriptor, POLLIN, 0};
    while (true) {
        poll(waiting.data(), waiting.size(), period > 0.0 ? 1 : 100);
        const double now = WallSeconds();
        bool open = false;
        for (size_t at = 0; at < players.size(); ++at) {
            Player& player = players[at];
            if (waiting[at].revents & POLLIN) {
                for (LinkFrame& frame : player.Pump()) {
                    const auto sent = player.open.find(frame.id);
                    if (sent == player.open.end()) continue;
                    latencies.push_back(now - sent->second);
                    player.open.erase(sent);
                    (frame.kind == LinkFrame::Kind::Reply ? tally.answered : tally.failed)++;
                    if (period == 0.0 && now < until) Send(player, load, now);
                }
            }
            if (period > 0.0 && now >= due[at] && now < until) {
                Send(player, load, now);
                due[at] += period;
            }
            open |= !player.open.empty() || (period > 0.0 && now < until);
        }
        if (!open) break;
    }
    const std::scoped_lock lock(tally.mutex);
    tally.latencies.insert(tally.latencies.end(), latencies.begin(), latencies.end());
}

/// Runs the load on every thread at once; gives what the backend answered a second.
double Measure(std::vector<std::vector<Player>>& shares, Load load, double rate, Tally& tally) {
    const double period = rate > 0.0 ? Players / rate : 0.0;
    const double start = WallSeconds();
    std::vector<std::thread> threads;
    for (auto& share : shares) {
        threads.emplace_back([&share, load, period, &tally, until = start + PhaseSeconds] {
            Drive(share, load, until, period, tally);
        });
    }
    for (auto& thread : threads) thread.join();
    if (tally.failed > 0) throw std::runtime_error(fmt::format("{} requests failed", tally.failed.load()));
    return static_cast<double>(tally.answered) / (WallSeconds() - start);
}

double ResidentMegabytesOf(int process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

/// The CPU time that a process has used, in s.
double CpuSecondsOf(int process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return words.size() > 12 ? (std::stod(words[11]) + std::stod(words[12])) / ticks : 0.0;
}

int PortOf(const std::filesystem::path& log) {
    constexpr std::string_view Marker = " port ";
    const std::string output = Files::Exists(log) ? Files::Read(log) : "";
    const size_t at = output.find(Marker);
    return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + Marker.size());
}

}  // namespace

/// The real `velkor-backend`, on its one thread, with its database on disk and every reply after its commit.
void Backend() {
    TemporaryFolder folder;
    const auto log = folder.Path() / "log";
    ChildProcess backend({ChildProcess::Sibling("velkor-backend"), "-port", "0", "-data",
                          folder.Path().string(), "-new-players", "0"},
                         {{}, log});
    const double deadline = WallSeconds() + 30.0;
    while (PortOf(log) == 0) {
        if (WallSeconds() > deadline || backend.ExitCode())
            throw std::runtime_error("The backend did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const int port = PortOf(log);

    // One player at a time greets and signs in: the server lets few connections of one address wait to be
    // greeted, and few that have greeted wait to sign in.
    std::vector<std::vector<Player>> shares(Threads);
    for (int player = 0; player < Players; ++player) {
        auto& share = shares[player % Threads];
        Player& joining = share.emplace_back(port);
        joining.Send({LinkFrame::Kind::Handshake, mirabo::ProtocolVersion, "", R"({"stack":"default"})"});
        for (bool welcomed = false; !welcomed;) {
            pollfd readable{joining.descriptor, POLLIN, 0};
            poll(&readable, 1, 1000);
            for (const LinkFrame& frame : joining.Pump()) welcomed |= frame.kind == LinkFrame::Kind::Welcome;
        }
        joining.Request("metagame.playerHandler.authenticate", std::string(NewPlayer), WallSeconds());
        while (!joining.open.empty()) {
            pollfd readable{joining.descriptor, POLLIN, 0};
            poll(&readable, 1, 1000);
            for (const LinkFrame& frame : joining.Pump()) joining.open.erase(frame.id);
        }
    }

    Tally registrations;
    Report("new_players_per_s", Measure(shares, Load::NewPlayers, 0.0, registrations), "1/s");

    // Each connection is now the last player it made; the changes go to those.
    Tally changes;
    const double cpuBefore = CpuSecondsOf(backend.Id());
    const double most = Measure(shares, Load::Changes, 0.0, changes);
    const double cpu = CpuSecondsOf(backend.Id()) - cpuBefore;
    Report("requests_per_s", most, "1/s");
    Report("cpu_us_per_request", cpu / static_cast<double>(changes.answered) * 1e6, "us");
    Tally steady;
    Measure(shares, Load::Changes, SteadyRate, steady);
    std::ranges::sort(steady.latencies);
    const auto& latencies = steady.latencies;
    Report("p99_ms", latencies.empty() ? 0.0 : latencies[latencies.size() * 99 / 100] * 1000.0, "ms");
    Report("p99_at_requests_per_s", SteadyRate, "1/s");
    Report("p50_ms", latencies.empty() ? 0.0 : latencies[latencies.size() / 2] * 1000.0, "ms");
    Report("memory_mb", ResidentMegabytesOf(backend.Id()), "MB");
    Report("players_stored", static_cast<double>(registrations.answered), "count");

    backend.Signal(SIGTERM);
    while (!backend.ExitCode()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace velkor::bench
