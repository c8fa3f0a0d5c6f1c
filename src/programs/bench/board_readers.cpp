#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backend/metagame_backend.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/io/user_folders.h"
#include "engine/scene/world.h"
#include "platform/metagame_link/frame.h"
#include "platform/system/child_process.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"

namespace velkor::bench {
namespace {

using LinkFrame = mirabo::Frame;

constexpr int StoredPlayers = 100'000;
constexpr int Writers = 10;
constexpr int Readers = 8;
constexpr double PhaseSeconds = 10.0;

/// One client on a blocking connection of its own, with one request open at a time.
class Client {
public:
    explicit Client(int port) : _descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_descriptor < 0 ||
            connect(_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
            throw std::runtime_error("Cannot reach the backend");
        const int on = 1;
        setsockopt(_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Send({LinkFrame::Kind::Handshake, mirabo::ProtocolVersion, "", R"({"stack":"default"})"});
        while (Next().kind != LinkFrame::Kind::Welcome) {
        }
        if (Call("metagame.playerHandler.authenticate",
                 R"({"PlayerID":"00000000-0000-0000-0000-000000000000"})") != LinkFrame::Kind::Reply)
            throw std::runtime_error("The backend made no player");
    }
    Client(const Client&) = delete;
    ~Client() { close(_descriptor); }

    /// Whether it was answered or refused.
    LinkFrame::Kind Call(std::string route, std::string body) {
        const uint32_t id = ++_lastId;
        Send({LinkFrame::Kind::Request, id, std::move(route), std::move(body)});
        while (true) {
            LinkFrame frame = Next();
            const bool answer = frame.kind == LinkFrame::Kind::Reply || frame.kind == LinkFrame::Kind::Error;
            if (answer && frame.id == id) return frame.kind;
        }
    }

private:
    void Send(const LinkFrame& frame) {
        const std::string bytes = frame.Encode();
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t more = send(_descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (more <= 0) throw std::runtime_error("The backend closed a connection");
            sent += static_cast<size_t>(more);
        }
    }

    LinkFrame Next() {
        while (true) {
            if (auto frame = _reader.Next()) return std::move(*frame);
            char buffer[1 << 16];
            const ssize_t size = recv(_descriptor, buffer, sizeof buffer, 0);
            if (size <= 0) throw std::runtime_error("The backend closed a connection");
            _reader.Append({buffer, static_cast<size_t>(size)});
        }
    }

    int _descriptor;
    mirabo::FrameReader _reader;
    uint32_t _lastId = 0;
};

/// What the clients of one kind saw in a phase.
struct Tally {
    int64_t answered = 0;
    int64_t refused = 0;
    std::vector<double> latencies;  ///< s, of the answered
};

/// Each client calls in a loop until the phase ends, on a thread of its own.
Tally Drive(std::vector<std::unique_ptr<Client>>& clients, double until,
            const std::function<std::pair<std::string, std::string>(int client, int turn)>& next) {
    std::vector<Tally> tallies(clients.size());
    std::vector<std::thread> threads;
    for (size_t at = 0; at < clients.size(); ++at) {
        threads.emplace_back([&, at] {
            Tally& tally = tallies[at];
            for (int turn = 0; WallSeconds() < until; ++turn) {
                auto [route, body] = next(static_cast<int>(at), turn);
                const double start = WallSeconds();
                if (clients[at]->Call(std::move(route), std::move(body)) == LinkFrame::Kind::Reply) {
                    ++tally.answered;
                    tally.latencies.push_back(WallSeconds() - start);
                } else {
                    ++tally.refused;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    Tally total;
    for (Tally& tally : tallies) {
        total.answered += tally.answered;
        total.refused += tally.refused;
        total.latencies.insert(total.latencies.end(), tally.latencies.begin(), tally.latencies.end());
    }
    return total;
}

/// A change to the writer's own record, which each reply has stored.
std::pair<std::string, std::string> Write(int client, int turn) {
    if (turn % 2 == 0) {
        return {
            "metagame.playerHandler.changeName",
            fmt::format(R"({{"Name":"Writer {:02} {:04}","FlagID":"b7dc3108-d58e-5448-8bf4-2a021f43049b",)"
                        R"("ProfileImageId":"132f6dfb-0fc4-e40a-7a4a-e54102f2201d"}})",
                        client, turn % 10000)};
    }
    return {"metagame.shopHandler.setPurchaseContext",
            fmt::format(R"({{"purchaseContext":"Default","productSku":"velkor.gems_{}"}})", turn % 4 + 1)};
}

int PortOf(const std::filesystem::path& log) {
    constexpr std::string_view Marker = " port ";
    const std::string output = Files::Exists(log) ? Files::Read(log) : "";
    const size_t at = output.find(Marker);
    return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + Marker.size());
}

void ReportPhase(std::string_view phase, const Tally& writes) {
    Report(fmt::format("writes_per_s_{}", phase), static_cast<double>(writes.answered) / PhaseSeconds, "1/s");
    Report(fmt::format("write_p50_ms_{}", phase), Percentile(writes.latencies, 0.5) * 1000.0, "ms");
    Report(fmt::format("write_p99_ms_{}", phase), Percentile(writes.latencies, 0.99) * 1000.0, "ms");
}

}  // namespace

void BoardReaders() {
    TemporaryFolder folder;
    // Where `velkor-backend -data` keeps its database.
    const std::filesystem::path data = UserFolders::Under(folder.Path()).Data();
    // The boards that cost the most to read: every kind, of the world and of the crowded country.
    std::vector<std::string> boards = {R"({"Scope":"Global","LeaderboardType":"Leagues"})",
                                       R"({"Scope":"Region","LeaderboardType":"Leagues"})"};
    {
        World world;
        const World::Scope scope(world);
        const auto catalogue = ConfigDatabase::BuiltIn();
        Random random(12);
        PlayerStore store(
            data, [&](const PlayerRecord& record) { return MetagameBackend::Summarize(record, *catalogue); });
        const double fillStart = WallSeconds();
        FillPlayers(store, StoredPlayers, *catalogue, random);
        Report("players_stored", static_cast<double>(store.PlayerCount()), "count");
        Report("fill_s", WallSeconds() - fillStart, "s");
        boards.push_back(fmt::format(R"({{"Scope":"Global","LeaderboardType":"Cars","CarID":"{}"}})",
                                     (*catalogue->Cars().begin())->id.ToString()));
        boards.push_back(fmt::format(R"({{"Scope":"Global","LeaderboardType":"Tracks","TrackID":"{}"}})",
                                     (*catalogue->Tracks().begin())->id.ToString()));
    }

    const auto log = folder.Path() / "log";
    ChildProcess backend({ChildProcess::Sibling("velkor-backend"), "-port", "0", "-race-port", "0", "-data",
                          folder.Path().string(), "-new-players", "0"},
                         {{}, log});
    const double deadline = WallSeconds() + 60.0;
    while (PortOf(log) == 0) {
        if (WallSeconds() > deadline || backend.ExitCode())
            throw std::runtime_error("The backend did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const int port = PortOf(log);
    std::vector<std::unique_ptr<Client>> writers, readers;
    for (int at = 0; at < Writers; ++at) writers.push_back(std::make_unique<Client>(port));
    for (int at = 0; at < Readers; ++at) readers.push_back(std::make_unique<Client>(port));

    const Tally alone = Drive(writers, WallSeconds() + PhaseSeconds, Write);
    ReportPhase("alone", alone);

    const double until = WallSeconds() + PhaseSeconds;
    Tally reads;
    std::thread reading([&] {
        reads = Drive(readers, until, [&](int client, int turn) {
            return std::pair{std::string("metagame.rankingHandler.getLeaderboard"),
                             boards[static_cast<size_t>(client + turn) % boards.size()]};
        });
    });
    const Tally beside = Drive(writers, until, Write);
    reading.join();
    ReportPhase("with_readers", beside);
    Report("writes_kept", static_cast<double>(beside.answered) / static_cast<double>(alone.answered) * 100.0,
           "%");
    Report("board_reads_per_s", static_cast<double>(reads.answered) / PhaseSeconds, "1/s");
    Report("board_read_p50_ms", Percentile(reads.latencies, 0.5) * 1000.0, "ms");
    Report("board_refusals_per_s", static_cast<double>(reads.refused) / PhaseSeconds, "1/s");
    // Whether the readers let the log begin again, rather than grow.
    const auto logFile = data / fmt::format("{}-wal", PlayerStore::FileName);
    Report(
        "log_mb",
        Files::Exists(logFile) ? static_cast<double>(std::filesystem::file_size(logFile)) / (1 << 20) : 0.0,
        "MB");

    writers.clear();
    readers.clear();
    backend.Signal(SIGTERM);
    while (!backend.ExitCode()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace velkor::bench
