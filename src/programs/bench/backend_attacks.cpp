#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <map>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backend/player/new_player_limit.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/user_folders.h"
#include "platform/metagame_link/frame.h"
#include "platform/network/datagram_socket.h"
#include "platform/system/child_process.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"

namespace velkor::bench {
namespace {

using LinkFrame = mirabo::Frame;

constexpr std::string_view Authenticate = "metagame.playerHandler.authenticate";
constexpr std::string_view NewPlayer = R"({"PlayerID":"00000000-0000-0000-0000-000000000000"})";
constexpr int HonestPlayers = 40;

/// A client of the link from an address of the loopback network of its choosing, which the backend cannot
/// tell from one on another machine. It never blocks; `Pump` reads what has come.
class Peer {
public:
    Peer(const std::string& from, int port) : _descriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        bind(_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        const int on = 1;
        setsockopt(_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connect(_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    ~Peer() { close(_descriptor); }

    int Descriptor() const { return _descriptor; }
    /// Closed, or kicked.
    bool Closed() const { return _closed; }

    void Greet() {
        Send({LinkFrame::Kind::Handshake, mirabo::ProtocolVersion, "", R"({"stack":"default"})"});
    }
    uint32_t Request(std::string_view route, std::string_view body) {
        Send({LinkFrame::Kind::Request, ++_lastId, std::string(route), std::string(body)});
        return _lastId;
    }
    void Send(const LinkFrame& frame) {
        _unsent += frame.Encode();
        Flush();
    }

    /// The frames that have come in, but heartbeats.
    std::vector<LinkFrame> Pump() {
        Flush();
        char buffer[1 << 14];
        while (!_closed) {
            const ssize_t size = recv(_descriptor, buffer, sizeof buffer, 0);
            if (size > 0) {
                _reader.Append({buffer, static_cast<size_t>(size)});
                continue;
            }
            _closed = size == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        std::vector<LinkFrame> frames;
        try {
            while (auto frame = _reader.Next()) {
                _closed |= frame->kind == LinkFrame::Kind::Kick;
                if (frame->kind != LinkFrame::Kind::Heartbeat) frames.push_back(std::move(*frame));
            }
        } catch (const SocketError&) {
            _closed = true;
        }
        return frames;
    }

private:
    void Flush() {
        const ssize_t sent =
            _unsent.empty() ? 0 : send(_descriptor, _unsent.data(), _unsent.size(), MSG_NOSIGNAL);
        if (sent > 0) _unsent.erase(0, static_cast<size_t>(sent));
    }

    int _descriptor;
    mirabo::FrameReader _reader;
    std::string _unsent;
    uint32_t _lastId = 0;
    bool _closed = false;
};

/// "ok" for a reply, the error's code for a refusal, "kick" for a kick.
std::string Outcome(const LinkFrame& frame) {
    if (frame.kind == LinkFrame::Kind::Reply) return "ok";
    if (frame.kind == LinkFrame::Kind::Kick) return "kick";
    const auto error = Json::TryParse(frame.body);
    return error && error->IsObject() && error->Find("code") ? error->At("code").AsString() : "error";
}

/// Sleeps until any of the peers has something to read, for at most `seconds`.
void AwaitAny(const std::vector<Peer*>& peers, double seconds) {
    std::vector<pollfd> waiting;
    for (const Peer* peer : peers) waiting.push_back({peer->Descriptor(), POLLIN, 0});
    poll(waiting.data(), waiting.size(), static_cast<int>(seconds * 1000.0));
}

/// What came of request `id`: its outcome, "closed", or "none" when nothing came within `seconds`.
std::string AwaitOutcome(Peer& peer, uint32_t id, double seconds) {
    const double until = WallSeconds() + seconds;
    while (WallSeconds() < until) {
        for (const LinkFrame& frame : peer.Pump()) {
            if (frame.kind == LinkFrame::Kind::Kick || frame.id == id) return Outcome(frame);
        }
        if (peer.Closed()) return "closed";
        AwaitAny({&peer}, 0.01);
    }
    return "none";
}

/// Greets and signs in with the body given; the profile's reply's body, or none.
std::optional<Json> SignIn(Peer& peer, std::string_view body, double seconds = 5.0) {
    peer.Greet();
    const uint32_t id = peer.Request(Authenticate, body);
    const double until = WallSeconds() + seconds;
    while (WallSeconds() < until && !peer.Closed()) {
        for (const LinkFrame& frame : peer.Pump()) {
            if (frame.kind == LinkFrame::Kind::Kick) return std::nullopt;
            if (frame.id == id) {
                return frame.kind == LinkFrame::Kind::Reply ? Json::TryParse(frame.body) : std::nullopt;
            }
        }
        AwaitAny({&peer}, 0.01);
    }
    return std::nullopt;
}

std::string TokenBody(const Json& profile) {
    return Json::Object({{"PlayerID", profile.At("Profile").At("AccessToken")}}).Dump();
}

/// A `velkor-backend` of its own, on free ports, with these further flags.
class Backend {
public:
    explicit Backend(std::vector<std::string> flags) {
        std::vector<std::string> command{ChildProcess::Sibling("velkor-backend"),
                                         "-port",
                                         "0",
                                         "-race-port",
                                         "0",
                                         "-data",
                                         _folder.Path().string()};
        command.insert(command.end(), flags.begin(), flags.end());
        _process.emplace(command, ChildProcess::Options{{}, _folder.Path() / "log"});
        const double deadline = WallSeconds() + 30.0;
        while ((_port = PortInLog()) == 0) {
            if (WallSeconds() > deadline || _process->ExitCode())
                throw std::runtime_error("The backend did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Backend() {
        _process->Signal(SIGTERM);
        while (!_process->ExitCode()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    int Port() const { return _port; }
    /// The lines that it has logged with these words.
    int LogLines(std::string_view words) const {
        const std::string log = Files::Read(_folder.Path() / "log");
        int lines = 0;
        for (size_t at = log.find(words); at != std::string::npos; at = log.find(words, at + 1)) ++lines;
        return lines;
    }

private:
    int PortInLog() const {
        constexpr std::string_view Marker = " port ";
        const auto log = _folder.Path() / "log";
        const std::string output = Files::Exists(log) ? Files::Read(log) : "";
        const size_t at = output.find(Marker);
        return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + Marker.size());
    }

    TemporaryFolder _folder;
    std::optional<ChildProcess> _process;
    int _port = 0;
};

/// Honest players, each from an address of its own from 127.0.1.1 on, one after the other: how many signed
/// in. Each greets `delay` after it connects, as a real network makes it.
int HonestSignIns(int port, double delay) {
    int signedIn = 0;
    for (int player = 0; player < HonestPlayers; ++player) {
        Peer peer(fmt::format("127.0.1.{}", 1 + player), port);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        signedIn += SignIn(peer, NewPlayer).has_value();
    }
    return signedIn;
}

/// One token signs in on as many connections as it can, from one address; then honest players sign in.
void Sessions() {
    Backend backend({"-new-players", "0"});
    Peer first("127.0.0.2", backend.Port());
    const auto profile = SignIn(first, NewPlayer);
    if (!profile) throw std::runtime_error("The attacker could not make its player");
    const std::string token = TokenBody(*profile);

    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const size_t connections = std::min<size_t>(4096, files.rlim_cur / 3);
    std::deque<Peer> held;
    int signedIn = 0;
    const double start = WallSeconds();
    for (size_t at = 0; at < connections; ++at) {
        Peer& peer = held.emplace_back("127.0.0.2", backend.Port());
        signedIn += SignIn(peer, token, 1.0).has_value();
    }
    const double seconds = WallSeconds() - start;
    for (Peer& peer : held) peer.Pump();
    const int honest = HonestSignIns(backend.Port(), 0.0);
    int stillHeld = 0;
    for (Peer& peer : held) {
        peer.Pump();
        stillHeld += !peer.Closed();
    }
    Report("attacker_connections", static_cast<double>(connections), "count");
    Report("attacker_sign_ins_per_s", signedIn / seconds, "1/s");
    Report("attacker_sessions_held", stillHeld, "count");
    Report("honest_signed_in", honest, "count");
    Report("honest_tried", HonestPlayers, "count");
    Report("takeover_log_lines", backend.LogLines("sessionsPerAccount"), "count");
}

/// Sixteen addresses open connections as fast as they can and say nothing, while honest players greet 50 ms
/// after connecting.
void Churn() {
    constexpr int Addresses = 16;
    constexpr size_t HeldEach = 64;
    Backend backend({"-new-players", "0"});
    std::atomic<bool> stop = false;
    std::atomic<int64_t> opened = 0;
    std::vector<std::thread> attackers;
    for (int address = 0; address < Addresses; ++address) {
        attackers.emplace_back([&, address] {
            std::deque<Peer> open;
            while (!stop) {
                open.emplace_back(fmt::format("127.0.0.{}", 10 + address), backend.Port());
                ++opened;
                if (open.size() > HeldEach) open.pop_front();
            }
        });
    }
    const double start = WallSeconds();
    const int honest = HonestSignIns(backend.Port(), 0.05);
    const double seconds = WallSeconds() - start;
    stop = true;
    for (auto& attacker : attackers) attacker.join();
    Report("attacker_connections_per_s", static_cast<double>(opened) / seconds, "1/s");
    Report("honest_signed_in", honest, "count");
    Report("honest_signed_in_share", 100.0 * honest / HonestPlayers, "%");
    Report("newcomer_log_lines", backend.LogLines("maxNewcomers"), "count");
}

/// 24 players behind one address connect at once and then sign in, as after a restart; ten times.
void Crowd() {
    constexpr int Players = 24;
    constexpr int Rounds = 10;
    Backend backend({"-new-players", "0"});
    int signedIn = 0;
    for (int round = 0; round < Rounds; ++round) {
        std::deque<Peer> crowd;
        for (int player = 0; player < Players; ++player) crowd.emplace_back("127.0.0.2", backend.Port());
        std::map<Peer*, uint32_t> requests;
        for (Peer& peer : crowd) {
            peer.Greet();
            requests[&peer] = peer.Request(Authenticate, NewPlayer);
        }
        for (auto& [peer, id] : requests) signedIn += AwaitOutcome(*peer, id, 10.0) == "ok";
    }
    Report("crowd_signed_in", signedIn, "count");
    Report("crowd_tried", Players * Rounds, "count");
}

/// Twenty accounts of one address guess recovery codes as fast as they can, while the attacker's connection
/// is asked for other things too.
void Recovery() {
    constexpr int Accounts = 20;
    constexpr double Seconds = 5.0;
    constexpr int InFlight = 16;
    Backend backend({"-new-players", "0"});
    std::deque<Peer> guessers;
    for (int account = 0; account < Accounts; ++account) {
        if (!SignIn(guessers.emplace_back("127.0.0.2", backend.Port()), NewPlayer))
            throw std::runtime_error("An attacker could not make its player");
    }
    const std::string wrong = R"({"RecoverID":"22222-22222-22222-22222"})";
    std::map<std::string, int64_t> outcomes;
    std::vector<Peer*> waiting;
    for (Peer& peer : guessers) {
        waiting.push_back(&peer);
        for (int request = 0; request < InFlight; ++request)
            peer.Request("metagame.playerHandler.recoverAccount", wrong);
    }
    const double start = WallSeconds();
    while (WallSeconds() < start + Seconds) {
        AwaitAny(waiting, 0.01);
        for (Peer& peer : guessers) {
            for (const LinkFrame& frame : peer.Pump()) {
                ++outcomes[Outcome(frame)];
                peer.Request("metagame.playerHandler.recoverAccount", wrong);
            }
        }
    }
    const double seconds = WallSeconds() - start;
    const uint32_t other = guessers.front().Request("metagame.playerHandler.equipCar", "{}");
    std::string answered;
    for (const double until = WallSeconds() + 5.0; answered.empty() && WallSeconds() < until;) {
        for (const LinkFrame& frame : guessers.front().Pump()) {
            if (frame.id == other) answered = Outcome(frame);
        }
    }
    Report("guesses_checked_per_s", static_cast<double>(outcomes["409"]) / seconds, "1/s");
    Report("guesses_refused_per_s", static_cast<double>(outcomes["429"]) / seconds, "1/s");
    Report(
        "attacker_connections_open",
        static_cast<double>(std::ranges::count_if(guessers, [](const Peer& peer) { return !peer.Closed(); })),
        "count");
    Report("attacker_other_request_answered", answered == "400" ? 1 : 0, "bool");
    Report("guess_log_lines", backend.LogLines("recoveryGuesses.perAccountPerHour"), "count");
}

/// Sixteen addresses make as many players as they can; one /64 of IPv6 counts as one address.
void NewPlayers() {
    constexpr int Addresses = 16;
    constexpr int Tries = 100;
    Backend backend({});
    int made = 0;
    for (int address = 0; address < Addresses; ++address) {
        for (int attempt = 0; attempt < Tries; ++attempt) {
            Peer peer(fmt::format("127.0.0.{}", 10 + address), backend.Port());
            made += SignIn(peer, NewPlayer).has_value();
        }
    }
    Peer honest("127.0.1.1", backend.Port());
    const bool honestMade = SignIn(honest, NewPlayer).has_value();
    // The loopback network has no IPv6 block to connect from, so the limit itself is asked for one.
    NewPlayerLimit limit({});
    int madeInBlock = 0;
    for (int host = 0; host < 1000; ++host)
        madeInBlock += limit.Take(fmt::format("2001:db8:5:7:{:x}::{:x}", host, host * 7 + 1), 0.0);
    Report("players_per_address", static_cast<double>(made) / Addresses, "count");
    Report("players_per_ipv6_64", madeInBlock, "count");
    Report("honest_made", honestMade ? 1 : 0, "bool");
}

}  // namespace

void BackendAttack(const std::string& attack) {
    const std::map<std::string, void (*)()> attacks{
        {"sessions", Sessions},      {"churn", Churn},        {"crowd", Crowd}, {"recovery", Recovery},
        {"new-players", NewPlayers}, {"boards", BoardReaders}};
    const auto found = attacks.find(attack);
    if (found == attacks.end())
        throw std::invalid_argument(fmt::format(
            "there is no attack named \"{}\"; try sessions, churn, crowd, recovery, new-players or boards",
            attack));
    ReportLoad("before");
    found->second();
    ReportLoad("after");
}

}  // namespace velkor::bench
