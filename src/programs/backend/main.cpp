/*
 * Runs the metagame server as one process: reads the flags, then either does one job on the player
 * database and stops, or serves until a signal or the world ends it. The serving loop drives the
 * backend, the matches and the world from one thread, all timed by one steady clock. Signal
 * handlers only raise two counters, which the loop looks at on each pass.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "backend/matchmaking/match_service.h"
#include "backend/metagame_backend.h"
#include "backend/player/secrets.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/allocation/allocation_count.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/command_line.h"
#include "engine/io/user_folders.h"
#include "engine/scene/world.h"
#include "foundation/module_data.h"
#include "platform/system/player_storage.h"

namespace velkor {
namespace {

// Handlers may do little more than touch a lock-free atomic, so they count here and Serve acts on
// it. One is enough to end its loop.
std::atomic<int> stopSignals = 0;
std::atomic<int> countSignals = 0;

/// The world's routines, timers and tasks step at this pace, and so do the answers of the race servers.
constexpr std::chrono::milliseconds FrameLength{10};

// What the command line can change, with the values that hold when it says nothing. Those taken
// from the Settings types are also printed in the help, so the two cannot drift apart.
struct Flags {
    std::string host = "127.0.0.1";
    int port = 7350;
    std::string dataFolder;
    bool list = false;
    std::string recoveryFor;
    std::string certificate;
    std::string key;
    // Read only to refuse it beside -etcd; without -etcd no cluster is set up, whether or not this
    // is given.
    bool local = false;
    bool billingStandIn = false;
    std::string etcd;
    std::string nats;
    std::string grpc;
    std::string stack = "default";
    std::string serverId = "metagame";
    int racePort = 7777;
    std::string raceHost;
    int newPlayersPerHour = NewPlayerLimit::Settings().perHour;
    int sessions = static_cast<int>(MetagameBackend::Settings().maxSessions);
    int sessionsPerAddress = static_cast<int>(MetagameBackend::Settings().sessionsPerAddress);
    int sessionsPerAccount = static_cast<int>(MetagameBackend::Settings().sessionsPerAccount);
    int recoveryGuesses = GuessLimit::Settings().perAccountPerHour;
    double boardReadsPerMinute = BoardReads::Settings().perMinute;
    /// A quarter of the machine's cores, up to three: beside the serving thread, the store's writer and the
    /// link's own thread, which the sockets' calls keep busy first.
    int linkHelpers = static_cast<int>(std::min(3u, std::thread::hardware_concurrency() / 4));
};

/// "-tls CERT KEY" takes two values, which the command line's options cannot.
std::vector<std::string> TakeTls(std::vector<std::string> arguments, Flags& flags) {
    const auto found = std::ranges::find(arguments, "-tls");
    if (found == arguments.end()) return arguments;
    // The count includes "-tls" itself, so two values make 3. Without this check the reads and the
    // erase below would run past the end.
    if (arguments.end() - found < 3) throw std::invalid_argument("-tls needs a certificate and a key file");
    flags.certificate = found[1];
    flags.key = found[2];
    arguments.erase(found, found + 3);
    return arguments;
}

// Gives nothing when the parser returns false, and Main then ends with code 0. Throws
// std::invalid_argument for flags that contradict each other.
std::optional<Flags> ReadFlags(const std::vector<std::string>& arguments) {
    Flags flags;
    CommandLine line(
        "velkor-backend: the metagame server, which keeps every player's progress and decides every reward.\n"
        "  -tls CERT KEY  serve the link in TLS, with these PEM files; without it tokens cross the network "
        "in the clear");
    line.Option("host", "ADDRESS",
                "the numeric address of an interface: 127.0.0.1 for this machine alone, 0.0.0.0 or :: for "
                "every network (127.0.0.1)",
                flags.host);
    line.Option("port", "NUMBER", "the TCP port of the metagame link (7350)", flags.port);
    line.Option("data", "DIR", "keep the database in this folder, as velkor -data does (the XDG data folder)",
                flags.dataFolder);
    line.Switch("list", "print one line for each player, and stop", flags.list);
    line.Option("recovery-code", "ID", "print a new recovery code for that player, and stop",
                flags.recoveryFor);
    line.Switch("billing-stand-in",
                "take the game's billing stand-in at its word on every network, not only on this machine",
                flags.billingStandIn);
    line.Switch("local", "run a race server inside this process, on -race-port; the default without -etcd",
                flags.local);
    line.Option("etcd", "ENDPOINTS", "join the cluster of race servers through these etcd endpoints",
                flags.etcd);
    line.Option("nats", "HOST:PORT", "with -etcd: call the race servers over NATS here (127.0.0.1:4222)",
                flags.nats);
    line.Option("grpc", "HOST:PORT", "with -etcd: call the race servers over gRPC instead, taking calls here",
                flags.grpc);
    line.Option("stack", "NAME", "with -etcd: the stack whose race servers this server serves (default)",
                flags.stack);
    line.Option("server-id", "ID", "with -etcd: this server's id in the cluster (metagame)", flags.serverId);
    line.Option("race-port", "NUMBER", "without -etcd: the UDP port of the race server inside (7777)",
                flags.racePort);
    line.Option("race-host", "ADDRESS", "where players reach the race servers (each server's host name)",
                flags.raceHost);
    line.Option("new-players", "NUMBER",
                fmt::format("new players that one address may make in an hour, 0 for any number ({})",
                            flags.newPlayersPerHour),
                flags.newPlayersPerHour);
    line.Option("sessions", "NUMBER",
                fmt::format("sessions that the link serves at once ({})", flags.sessions), flags.sessions, 1,
                1 << 20);
    line.Option("sessions-per-address", "NUMBER",
                fmt::format("of them, from one IPv4 address or IPv6 /64 ({})", flags.sessionsPerAddress),
                flags.sessionsPerAddress, 1, 1 << 20);
    line.Option(
        "sessions-per-account", "NUMBER",
        fmt::format("of them, signed in as one account; a new sign-in takes over from the oldest ({})",
                    flags.sessionsPerAccount),
        flags.sessionsPerAccount, 1, 1 << 20);
    line.Option("recovery-guesses", "NUMBER",
                fmt::format("recovery codes that one account may try in an hour, 0 for any number ({})",
                            flags.recoveryGuesses),
                flags.recoveryGuesses, 0, 1 << 20);
    line.Option("board-reads", "NUMBER",
                fmt::format("leaderboard reads that one account may make in a minute, after {} at once; 0 "
                            "for any number ({})",
                            BoardReads::Settings().burst, flags.boardReadsPerMinute),
                flags.boardReadsPerMinute);
    line.Option("link-helpers", "NUMBER",
                fmt::format("threads that help the link's own read and write the connections ({})",
                            flags.linkHelpers),
                flags.linkHelpers, 0, 64);
    if (!line.Parse(TakeTls(arguments, flags))) return std::nullopt;
    if (flags.local && !flags.etcd.empty())
        throw std::invalid_argument("-local and -etcd exclude each other");
    // Without a cluster nothing would read these two, so they are refused rather than ignored.
    if (flags.etcd.empty() && (!flags.nats.empty() || !flags.grpc.empty()))
        throw std::invalid_argument("-nats and -grpc need -etcd");
    return flags;
}

/// Fills where the server listens from `-host`: a numeric address of one of this machine's interfaces, or
/// any of them.
void ListenWhere(const std::string& host, MetagameBackend::Settings& settings) {
    const std::string address = host == "localhost" ? "127.0.0.1" : host == "*" ? "0.0.0.0" : host;
    if (!TcpSocket::IsNumericAddress(address))
        throw std::invalid_argument("-host takes a numeric IPv4 or IPv6 address, not " + host);
    const bool loopback = address.starts_with("127.") || address == "::1";
    settings.reach = loopback ? TcpSocket::Reach::Loopback : TcpSocket::Reach::Everyone;
    settings.address = address;
}

std::filesystem::path DataFolder(const Flags& flags) {
    return (flags.dataFolder.empty() ? UserFolders::Standard() : UserFolders::Under(flags.dataFolder)).Data();
}

int List(PlayerStore& store) {
    store.ForEachPlayer([](const PlayerSummary& player) {
        std::printf("%s %s %d %d %d %d\n", player.publicId.ToString().c_str(), player.name.c_str(),
                    player.trophies, player.soft, player.hard, player.races);
    });
    return 0;
}

// Sets a new recovery code for the player. Only its hash is stored, so the printed line is the one
// chance to read it.
int PrintRecoveryCode(PlayerStore& store, const std::string& publicId) {
    const auto id = UniqueId::TryParse(publicId);
    const auto player = id ? store.FindByPublicId(*id) : std::nullopt;
    if (!player) throw std::invalid_argument("There is no player with the public id " + publicId);
    const std::string code = Secrets::NewRecoveryCode();
    store.SetRecoveryHash(player->row, Secrets::HashRecoveryCode(code));
    // Commits before printing, so a code that was shown is one that the database holds.
    store.Commit();
    std::printf("%s\n", code.c_str());
    return 0;
}

// Builds the match service's settings in two shapes: without -etcd only the names, the local race
// port and the matchmaking data, with it a cluster as well.
MatchService::Settings MatchSettings(const Flags& flags) {
    MatchService::Settings settings{
        .serverId = flags.serverId, .stack = flags.stack, .localRacePort = flags.racePort};
    MatchmakingData matchmaking = ModuleData::Load<MatchmakingData>();
    if (!flags.raceHost.empty()) matchmaking.raceServerHost = flags.raceHost;
    settings.matchmaking = matchmaking;
    if (flags.etcd.empty()) return settings;

    ClusterSettings& cluster = settings.cluster.emplace();
    cluster.discovery = {.endpoints = flags.etcd, .etcdPrefix = "velkor-drelm/"};
    // NATS is the choice unless -grpc is given, which replaces it below even when -nats is given
    // too.
    cluster.calls = NatsConfig{.endpoint = flags.nats.empty() ? "127.0.0.1:4222" : flags.nats};
    if (!flags.grpc.empty()) {
        // Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:9000" gives
        // "[::1]" and 9000. std::stoi throws when no number follows.
        const size_t colon = flags.grpc.rfind(':');
        if (colon == std::string::npos) throw std::invalid_argument("-grpc takes HOST:PORT");
        cluster.calls =
            GrpcConfig{.host = flags.grpc.substr(0, colon), .port = std::stoi(flags.grpc.substr(colon + 1))};
    }
    return settings;
}

// Copies the flags into the backend's settings, starts the backend and the match service, and
// loops until asked to stop. Each pass ends by giving Wait what is left of the current frame, so
// the loop does not spin between requests.
int Serve(const Flags& flags, World& world) {
    MetagameBackend::Settings settings;
    settings.port = flags.port;
    ListenWhere(flags.host, settings);
    settings.trustBillingStandIn = settings.reach == TcpSocket::Reach::Loopback || flags.billingStandIn;
    settings.dataFolder = DataFolder(flags);
    settings.newPlayers.perHour = flags.newPlayersPerHour;
    settings.maxSessions = static_cast<size_t>(flags.sessions);
    settings.sessionsPerAddress = static_cast<size_t>(flags.sessionsPerAddress);
    settings.sessionsPerAccount = static_cast<size_t>(flags.sessionsPerAccount);
    settings.recoveryGuesses.perAccountPerHour = flags.recoveryGuesses;
    settings.boardReads.perMinute = flags.boardReadsPerMinute;
    settings.linkHelpers = static_cast<size_t>(flags.linkHelpers);
    settings.countAllocations = &AllocationCount;
    if (!flags.certificate.empty()) settings.tls = TlsContext::ForServer(flags.certificate, flags.key);

    MetagameBackend backend(settings, ConfigDatabase::BuiltIn());
    // Built after the backend, which it is given, and so destroyed before it.
    MatchService matches(backend, MatchSettings(flags));
    Log::Info("The metagame server listens on {} port {}, with its database in {}", flags.host,
              backend.Port(), settings.dataFolder.string());

    using Clock = std::chrono::steady_clock;
    // Poll and Update get the seconds since this point. The steady clock never goes back, even
    // when the date is set.
    const auto start = Clock::now();
    auto lastFrame = start;
    while (stopSignals == 0 && !world.IsQuitting()) {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - start).count();
        backend.Poll(seconds);
        matches.Update(seconds);
        // Takes and clears the count in one step, so a signal that comes meanwhile is not lost.
        // Several signals between two passes give one report.
        if (countSignals.exchange(0) > 0) {
            const MetagameBackend::Counts& served = backend.Served();
            const PlayerStore::Written& written = backend.Store().Writes();
            Log::Info(
                "Answered {} requests in {} commits, with {} allocations on the serving and link threads; "
                "wrote {} "
                "players' rows, {} fields' rows of {} bytes and {} cars' rows; synced the log {} times, the "
                "longest since the last count in {:.3f} ms",
                served.answered, served.commits, AllocationCount() + backend.Listener().Allocations(),
                written.players, written.fields, written.fieldBytes, written.cars, backend.Store().Syncs(),
                backend.Store().TakeLongestSync() * 1000.0);
        }
        // A pass may come before the next frame is due: at 4 ms after the last one the world does
        // not step, at 12 ms it steps by 0.012 seconds. std::exchange hands over the old time
        // while it sets the new one, so no time is dropped between frames.
        if (now - lastFrame >= FrameLength) {
            world.Tick(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
        }
        // Each poll serves what came while the last one committed, which is a larger batch the more
        // requests come, so that the sync of the log that each commit waits for is shared among more.
        backend.Wait(std::chrono::duration<double>(lastFrame + FrameLength - Clock::now()).count());
    }
    // Answers what has come in, after its commit; the database closes with the backend.
    backend.CatchUpWithLink();
    backend.Poll(std::chrono::duration<double>(Clock::now() - start).count());
    backend.FinishReads();
    backend.Flush();
    Log::Info("The metagame server has stopped");
    return 0;
}

// Sets up what both the one-off jobs and the server need, then picks one. The world is declared
// before the store and the backend exist, so it outlives them.
int Main(const std::vector<std::string>& arguments) {
    const std::optional<Flags> flags = ReadFlags(arguments);
    if (!flags) return 0;
    // Installed before the database opens, so a stop during start-up is remembered and the loop in
    // Serve never begins.
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { ++stopSignals; });
    std::signal(SIGUSR1, [](int) { ++countSignals; });

    World world;
    Service<Random>().Seed(UnpredictableSeed());
    // Without -data this call is skipped and the world's own services stay as they are, though the
    // database still goes to the standard folder.
    if (!flags->dataFolder.empty()) UsePlayerStorage(world, UserFolders::Under(flags->dataFolder));
    // These jobs return before Serve, so no backend is started for them. With both flags given,
    // the list wins.
    if (flags->list || !flags->recoveryFor.empty()) {
        const auto catalogue = ConfigDatabase::BuiltIn();
        // The store gets its summaries from this function, which refers to the catalogue, so the
        // catalogue is declared first and destroyed last.
        PlayerStore store(DataFolder(*flags), [&](const PlayerRecord& record) {
            return MetagameBackend::Summarize(record, *catalogue);
        });
        return flags->list ? List(store) : PrintRecoveryCode(store, flags->recoveryFor);
    }
    return Serve(*flags, world);
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    return velkor::RunProgram(argc, argv, velkor::Main);
}
