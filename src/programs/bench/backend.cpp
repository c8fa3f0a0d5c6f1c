#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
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
#include "programs/bench/sqlite_probe.h"

namespace velkor::bench {
namespace {

using LinkFrame = mirabo::Frame;

constexpr int Players = 1000;
constexpr int Threads = 4;
constexpr int InFlight = 2;  ///< requests that each player keeps open
constexpr double PhaseSeconds = 4.0;
/// Turns of the backend's phases and the bare-SQLite probe's, one after the other.
constexpr int Rounds = 3;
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

/// Where each side runs. Unpinned, the scheduler moves either to whichever core is idle, which on a machine
/// that others share is best; pinned, the backend has a core that the load never takes.
class Cores {
public:
    explicit Cores(bool pin) {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof allowed, &allowed);
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &allowed)) _clients.push_back(core);
        }
        if (!pin || _clients.size() < 2) {
            _clients.clear();
            return;
        }
        _backend = _clients.back();
        _clients.pop_back();
    }

    void PinClientThread() const {
        if (_clients.empty()) return;
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int core : _clients) CPU_SET(core, &set);
        sched_setaffinity(0, sizeof set, &set);
    }

    /// Every thread of a process, or 0 for the calling thread.
    void PinBackend(int process) const {
        if (!_backend) return;
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(*_backend, &set);
        sched_setaffinity(process, sizeof set, &set);
        if (process == 0) return;
        // A thread that the process made before it was pinned keeps the cores it had.
        std::error_code failed;
        for (const auto& task :
             std::filesystem::directory_iterator(fmt::format("/proc/{}/task", process), failed)) {
            sched_setaffinity(std::atoi(task.path().filename().c_str()), sizeof set, &set);
        }
    }

    /// -1 for a backend that is not pinned.
    int BackendCore() const { return _backend.value_or(-1); }

private:
    std::optional<int> _backend;
    std::vector<int> _clients;  ///< empty for any
};

/// What one client thread saw.
struct Tally {
    int64_t answered = 0;
    int64_t failed = 0;
    int64_t unanswered = 0;         ///< still open when the phase gave up waiting
    std::vector<double> latencies;  ///< s, from when each request was due
    std::vector<double> lags;       ///< s, by which each request went out after it was due
    double cpuSeconds = 0.0;        ///< of the thread
    double wallSeconds = 0.0;

    void Add(Tally other) {
        answered += other.answered;
        failed += other.failed;
        unanswered += other.unanswered;
        latencies.insert(latencies.end(), other.latencies.begin(), other.latencies.end());
        lags.insert(lags.end(), other.lags.begin(), other.lags.end());
        cpuSeconds = std::max(cpuSeconds, other.cpuSeconds);
        wallSeconds = std::max(wallSeconds, other.wallSeconds);
    }
};

enum class Load { NewPlayers, Changes };

void Send(Player& player, Load load, double due) {
    if (load == Load::NewPlayers) {
        player.Request("metagame.playerHandler.authenticate", std::string(NewPlayer), due);
    } else {
        auto [route, body] = NextChange(player);
        player.Request(std::move(route), std::move(body), due);
    }
}

/// Sleeps in `poll` until a reply comes or `seconds` pass, to the microsecond.
void AwaitReplies(std::vector<pollfd>& waiting, double seconds) {
    const auto nanoseconds = static_cast<int64_t>(std::max(0.0, seconds) * 1e9);
    const timespec timeout{static_cast<time_t>(nanoseconds / 1'000'000'000), nanoseconds % 1'000'000'000};
    ppoll(waiting.data(), waiting.size(), &timeout, nullptr);
}

/// Reads what has come in, and hands the player of each answered request to `answered`.
void Collect(std::vector<Player>& players, std::vector<pollfd>& waiting, double now, Tally& tally,
             const std::function<void(Player&)>& answered) {
    for (size_t at = 0; at < players.size(); ++at) {
        if (!(waiting[at].revents & POLLIN)) continue;
        Player& player = players[at];
        for (LinkFrame& frame : player.Pump()) {
            const auto sent = player.open.find(frame.id);
            if (sent == player.open.end()) continue;
            tally.latencies.push_back(now - sent->second);
            player.open.erase(sent);
            ++(frame.kind == LinkFrame::Kind::Reply ? tally.answered : tally.failed);
            answered(player);
        }
    }
}

std::vector<pollfd> Waiting(const std::vector<Player>& players) {
    std::vector<pollfd> waiting;
    for (const Player& player : players) waiting.push_back({player.descriptor, POLLIN, 0});
    return waiting;
}

/// Closed loop: each player keeps `InFlight` requests open, which finds the most the server answers.
Tally DriveClosed(std::vector<Player>& players, Load load, double until) {
    Tally tally;
    const double cpuStart = ThreadCpuSeconds();
    const double start = WallSeconds();
    for (Player& player : players) {
        for (int request = 0; request < InFlight; ++request) Send(player, load, start);
    }
    std::vector<pollfd> waiting = Waiting(players);
    for (bool open = true; open;) {
        AwaitReplies(waiting, 0.1);
        const double now = WallSeconds();
        Collect(players, waiting, now, tally, [&](Player& player) {
            if (now < until) Send(player, load, now);
        });
        open = std::ranges::any_of(players, [](const Player& player) { return !player.open.empty(); });
    }
    tally.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    tally.wallSeconds = WallSeconds() - start;
    return tally;
}

/// Open loop: request `first + k * stride` of the whole load is due at `start` plus its number over the
/// rate, and goes to the thread's players in turn, whatever is still open. A request's time is counted from
/// when it was due, not from when it went out, so that a client or a server that falls behind cannot hide
/// the wait of the requests it sent late.
Tally DriveOpen(std::vector<Player>& players, double start, double until, double rate, int first,
                int stride) {
    Tally tally;
    const double cpuStart = ThreadCpuSeconds();
    std::vector<pollfd> waiting = Waiting(players);
    const auto due = [&](int64_t k) { return start + static_cast<double>(first + k * stride) / rate; };
    int64_t next = 0;
    constexpr double GiveUpSeconds = 5.0;
    while (true) {
        const double now = WallSeconds();
        const bool sending = due(next) < until;
        const bool open =
            std::ranges::any_of(players, [](const Player& player) { return !player.open.empty(); });
        if (!sending && (!open || now > until + GiveUpSeconds)) break;
        AwaitReplies(waiting, sending ? due(next) - now : 0.01);
        const double woke = WallSeconds();
        Collect(players, waiting, woke, tally, [](Player&) {});
        for (; due(next) <= woke && due(next) < until; ++next) {
            tally.lags.push_back(woke - due(next));
            Send(players[static_cast<size_t>(next) % players.size()], Load::Changes, due(next));
        }
    }
    const double end = WallSeconds();
    for (Player& player : players) {
        for (const auto& [id, dueAt] : std::exchange(player.open, {})) {
            tally.latencies.push_back(end - dueAt);
            ++tally.unanswered;
        }
    }
    tally.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    tally.wallSeconds = end - start;
    return tally;
}

/// Runs `drive` on every share at once, one thread each, on the client's cores.
Tally OnEveryShare(std::vector<std::vector<Player>>& shares, const std::function<Tally(int)>& drive,
                   const Cores& cores) {
    std::vector<Tally> tallies(shares.size());
    std::vector<std::thread> threads;
    for (size_t share = 0; share < shares.size(); ++share) {
        threads.emplace_back([&, share] {
            cores.PinClientThread();
            tallies[share] = drive(static_cast<int>(share));
        });
    }
    for (auto& thread : threads) thread.join();
    Tally total;
    for (Tally& tally : tallies) total.Add(std::move(tally));
    if (total.failed > 0) throw std::runtime_error(fmt::format("{} requests failed", total.failed));
    return total;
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

/// That many phases of the steady load, one after the other, with the median of their figures and the range
/// of their p99: many phases in one run tell a change of the server from the machine's moods.
void SteadyPhases(ChildProcess& backend, const std::filesystem::path& log,
                  std::vector<std::vector<Player>>& shares, const Cores& cores, int phases) {
    std::vector<double> p99s, p50s, maxima, allocations, cpuShares, cpuPerRequest, lags, longestSyncs;
    int64_t unanswered = 0;
    for (int phase = 0; phase < phases; ++phase) {
        const Served before = AskServed(backend, log);
        const double start = WallSeconds() + 0.1;
        const double cpuBefore = CpuSecondsOf(backend.Id());
        const Tally steady = OnEveryShare(
            shares,
            [&](int share) {
                return DriveOpen(shares[static_cast<size_t>(share)], start, start + PhaseSeconds, SteadyRate,
                                 share, static_cast<int>(shares.size()));
            },
            cores);
        const double cpu = CpuSecondsOf(backend.Id()) - cpuBefore;
        const Served served = AskServed(backend, log).Since(before);
        const double answered = static_cast<double>(std::max<int64_t>(1, served.answered));
        p99s.push_back(Percentile(steady.latencies, 0.99) * 1000.0);
        p50s.push_back(Percentile(steady.latencies, 0.50) * 1000.0);
        maxima.push_back(Percentile(steady.latencies, 1.0) * 1000.0);
        allocations.push_back(static_cast<double>(served.allocations) / answered);
        cpuShares.push_back(cpu / steady.wallSeconds * 100.0);
        cpuPerRequest.push_back(cpu / answered * 1e6);
        lags.push_back(Percentile(steady.lags, 0.99) * 1000.0);
        longestSyncs.push_back(served.longestSyncMs);
        unanswered += steady.unanswered;
    }
    const auto median = [](const std::vector<double>& values) { return Percentile(values, 0.5); };
    Report("steady_phases", phases, "count");
    Report("p99_at_requests_per_s", SteadyRate, "1/s");
    Report("p99_ms", median(p99s), "ms");
    Report("p99_ms_lowest", Percentile(p99s, 0.0), "ms");
    Report("p99_ms_highest", Percentile(p99s, 1.0), "ms");
    Report("p50_ms", median(p50s), "ms");
    Report("max_ms", Percentile(maxima, 1.0), "ms");
    // What the disk made every reply of a phase wait for at worst: the p99 follows it.
    Report("log_sync_longest_ms", median(longestSyncs), "ms");
    Report("log_sync_longest_ms_highest", Percentile(longestSyncs, 1.0), "ms");
    Report("steady_allocations_per_request", median(allocations), "count");
    Report("backend_cpu_share", median(cpuShares), "%");
    Report("steady_cpu_us_per_request", median(cpuPerRequest), "us");
    Report("unanswered", static_cast<double>(unanswered), "count");
    // Whether the load kept its schedule, as in the whole run.
    Report("client_lag_p99_ms", Percentile(lags, 1.0), "ms");
}

}  // namespace

/// The real `velkor-backend`, on its one thread, with its database on disk and every reply after its commit.
void Backend(bool pin, int steadyPhases) {
    const Cores cores(pin);
    cores.PinClientThread();
    ReportLoad("before");
    Report("backend_core", cores.BackendCore(), "index");
    Report("client_threads", Threads, "count");

    TemporaryFolder folder;
    const auto log = folder.Path() / "log";
    // Its own ports, for the link and the race server inside: never the ones that a game would reach. Every
    // player comes from one address, which may make and hold as many as it likes here.
    ChildProcess backend({ChildProcess::Sibling("velkor-backend"), "-port", "0", "-race-port", "0", "-data",
                          folder.Path().string(), "-new-players", "0", "-sessions-per-address", "4096"},
                         {{}, log});
    cores.PinBackend(backend.Id());
    const double deadline = WallSeconds() + 30.0;
    while (PortOf(log) == 0) {
        if (WallSeconds() > deadline || backend.ExitCode())
            throw std::runtime_error("The backend did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const int port = PortOf(log);
    // Again, now that its threads are there.
    cores.PinBackend(backend.Id());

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

    const auto closedLoop = [&](Load load, double seconds = PhaseSeconds) {
        const double until = WallSeconds() + seconds;
        return OnEveryShare(
            shares, [&](int share) { return DriveClosed(shares[static_cast<size_t>(share)], load, until); },
            cores);
    };

    if (steadyPhases > 0) {
        // Every player changes once before, as after the rounds, and then only the steady load runs.
        closedLoop(Load::Changes, 1.0);
        SteadyPhases(backend, log, shares, cores, steadyPhases);
        ReportLoad("after");
        backend.Signal(SIGTERM);
        while (!backend.ExitCode()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    // The backend and bare SQLite take turns, round after round, on the same disk and core, each probe with
    // the batches of the phase just before it: the disk's speed moves by half from minute to minute on a
    // machine that others share, and a round's share compares the two under one and the same disk. The
    // medians are reported.
    std::vector<double> newPlayerRates, changeRates, cpuPerRequest, allocations, sqliteNewPlayerRates,
        sqliteChangeRates, newPlayerShares, changeShares, newPlayerBatches, changeBatches, commitsPerSync;
    Served written;
    std::optional<SqliteProbe> probe;
    StoredShape shape;
    int64_t playersStored = 0;
    for (int round = 0; round < Rounds; ++round) {
        const Served started = AskServed(backend, log);
        const Tally registrations = closedLoop(Load::NewPlayers);
        const Served registered = AskServed(backend, log);
        playersStored += registrations.answered;
        const double newPlayersPerSecond =
            static_cast<double>(registrations.answered) / registrations.wallSeconds;

        // Each connection is now the last player it made; the changes go to those.
        const double cpuBefore = CpuSecondsOf(backend.Id());
        const Tally changes = closedLoop(Load::Changes);
        const double cpu = CpuSecondsOf(backend.Id()) - cpuBefore;
        const Served changed = AskServed(backend, log);
        const double changesPerSecond = static_cast<double>(changes.answered) / changes.wallSeconds;
        written = changed.Since(registered);

        // SQLite alone, while the backend sleeps, committing the same rows in the same batches: as many to a
        // commit, each synced, as the backend made durable with each sync of its log.
        const double newPlayersBatch = registered.BatchSince(started);
        const double changesBatch = changed.BatchSince(registered);
        cores.PinBackend(0);
        // Made on the backend's core, so that the thread which copies the probe's log runs there, as the
        // backend's does: each side commits and copies its log on the one core.
        if (!probe) {
            shape = ReadStoredShape(folder.Path(), Players);
            probe.emplace(folder.Path(), shape);
        }
        const double sqliteNewPlayers = probe->Insert(registrations.answered, newPlayersBatch);
        const double sqliteChanges = probe->Rewrite(written.answered, written, Players, changesBatch);
        cores.PinClientThread();

        newPlayerRates.push_back(newPlayersPerSecond);
        changeRates.push_back(changesPerSecond);
        cpuPerRequest.push_back(cpu / static_cast<double>(std::max<int64_t>(1, changes.answered)) * 1e6);
        allocations.push_back(static_cast<double>(written.allocations) /
                              static_cast<double>(std::max<int64_t>(1, written.answered)));
        sqliteNewPlayerRates.push_back(sqliteNewPlayers);
        sqliteChangeRates.push_back(sqliteChanges);
        newPlayerShares.push_back(newPlayersPerSecond / sqliteNewPlayers);
        changeShares.push_back(changesPerSecond / sqliteChanges);
        newPlayerBatches.push_back(newPlayersBatch);
        changeBatches.push_back(changesBatch);
        commitsPerSync.push_back(static_cast<double>(written.commits) /
                                 static_cast<double>(std::max<int64_t>(1, written.syncs)));
    }
    const auto median = [](const std::vector<double>& values) { return Percentile(values, 0.5); };
    Report("rounds", Rounds, "count");
    Report("new_players_per_s", median(newPlayerRates), "1/s");
    Report("requests_per_s", median(changeRates), "1/s");
    Report("cpu_us_per_request", median(cpuPerRequest), "us");
    Report("allocations_per_request", median(allocations), "count");

    const Served beforeSteady = AskServed(backend, log);
    const double start = WallSeconds() + 0.1;
    const double steadyCpuBefore = CpuSecondsOf(backend.Id());
    const Tally steady = OnEveryShare(
        shares,
        [&](int share) {
            return DriveOpen(shares[static_cast<size_t>(share)], start, start + PhaseSeconds, SteadyRate,
                             share, Threads);
        },
        cores);
    const double steadyCpu = CpuSecondsOf(backend.Id()) - steadyCpuBefore;
    // The rounds' figure counts what each player's first change after it was made allocates too; here every
    // player has changed before.
    const Served steadyServed = AskServed(backend, log).Since(beforeSteady);
    Report("p99_at_requests_per_s", SteadyRate, "1/s");
    Report("p99_ms", Percentile(steady.latencies, 0.99) * 1000.0, "ms");
    Report("p50_ms", Percentile(steady.latencies, 0.50) * 1000.0, "ms");
    Report("max_ms", Percentile(steady.latencies, 1.0) * 1000.0, "ms");
    // What the disk made a reply wait for at worst in the steady phase: the p99 follows it.
    Report("log_sync_longest_ms", steadyServed.longestSyncMs, "ms");
    Report("unanswered", static_cast<double>(steady.unanswered), "count");
    Report("steady_allocations_per_request",
           static_cast<double>(steadyServed.allocations) /
               static_cast<double>(std::max<int64_t>(1, steadyServed.answered)),
           "count");
    Report("backend_cpu_share", steadyCpu / steady.wallSeconds * 100.0, "%");
    // Whether the load kept its schedule: a client that starves makes the server look faster than it is.
    Report("client_lag_p99_ms", Percentile(steady.lags, 0.99) * 1000.0, "ms");
    Report("client_cpu_share", steady.cpuSeconds / steady.wallSeconds * 100.0, "%");
    Report("memory_mb", ResidentMegabytesOf(backend.Id()), "MB");
    Report("players_stored", static_cast<double>(playersStored), "count");
    ReportLoad("after");

    backend.Signal(SIGTERM);
    while (!backend.ExitCode()) std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const double requests = static_cast<double>(std::max<int64_t>(1, written.answered));
    Report("batch_new_players", median(newPlayerBatches), "requests");
    Report("batch_changes", median(changeBatches), "requests");
    Report("commits_per_sync", median(commitsPerSync), "ratio");
    Report("record_bytes", shape.recordBytes, "B");
    Report("fields_per_change", static_cast<double>(written.fields) / requests, "rows");
    Report("field_bytes", static_cast<double>(written.fieldBytes) / std::max(1.0, double(written.fields)),
           "B");
    Report("player_rows_per_change", static_cast<double>(written.players) / requests, "rows");
    Report("car_rows_per_change", static_cast<double>(written.cars) / requests, "rows");
    Report("sqlite_new_players_per_s", median(sqliteNewPlayerRates), "1/s");
    Report("sqlite_changes_per_s", median(sqliteChangeRates), "1/s");
    Report("sqlite_share_new_players", median(newPlayerShares), "ratio");
    Report("sqlite_share_changes", median(changeShares), "ratio");
    // How far the rounds spread, so that a change can be told from the disk's moods.
    Report("sqlite_share_new_players_lowest", Percentile(newPlayerShares, 0.0), "ratio");
    Report("sqlite_share_new_players_highest", Percentile(newPlayerShares, 1.0), "ratio");
    Report("sqlite_share_changes_lowest", Percentile(changeShares, 0.0), "ratio");
    Report("sqlite_share_changes_highest", Percentile(changeShares, 1.0), "ratio");
}

}  // namespace velkor::bench
