/*
 * Yields the match that a player is to join, either from a fixed address or from a server process
 * started here. The remote host parses its address once, on construction, and hands out the same
 * match each time. The local host keeps a current and a prepared server; a search takes the
 * prepared one or starts another, then waits frame by frame for its invitation file, which becomes
 * the match.
 */
#include "app/race_host.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/waits.h"
#include "net/local_server_ids.h"

namespace velkor {
namespace {

constexpr const char* LevelWithAllAbilities = "2";

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RemoteRaceHost::RemoteRaceHost(std::string_view address) {
    const auto malformed = [&] {
        return std::invalid_argument(fmt::format("\"{}\" is not HOST:PORT or [IPv6 ADDRESS]:PORT", address));
    };
    std::string_view host = address;
    std::optional<std::string_view> portText;
    if (address.starts_with('[')) {
        // An IPv6 address holds colons of its own.
        const size_t close = address.find(']');
        if (close == address.npos) throw malformed();
        host = address.substr(1, close - 1);
        const std::string_view rest = address.substr(close + 1);
        // "[::1]:7000" gives host "::1" and port text "7000"; "[::1]" leaves the port to the
        // default, and "[::1]7000" is refused.
        if (!rest.empty() && !rest.starts_with(':')) throw malformed();
        if (!rest.empty()) portText = rest.substr(1);
    } else if (const size_t colon = address.rfind(':'); colon != address.npos) {
        host = address.substr(0, colon);
        portText = address.substr(colon + 1);
    }
    const auto port = portText ? Text::Parse<int>(*portText) : std::optional(LocalServer::DefaultPort);
    // The empty host catches ":7000" and "[]:7000".
    if (host.empty() || !port || *port < 1 || *port > 65535) throw malformed();
    _match = {LocalServer::MatchId, LocalServer::PlayerId, std::string(host), *port};
}

// Members initialise in declaration order, so both paths exist before the process is given them;
// in reverse, the process goes before its folder.
LocalRaceHost::Server::Server(UniqueId trackId)
    : trackId(trackId),
      invitation(folder.Path() / "invitation.json"),
      output(folder.Path() / "output.txt"),
      process(
          std::vector<std::string>{ChildProcess::Sibling("velkor-server"), "-local", "-port", "0", "-track",
                                   trackId.ToString(), "-level", LevelWithAllAbilities, "-difficulty",
                                   fmt::format("{}", BotDifficulty), "-invitation", invitation},
          ChildProcess::Options{.output = output}),
      started(SteadySeconds()) {}

void LocalRaceHost::Prepare(UniqueId trackId) {
    try {
        _prepared = std::make_unique<Server>(trackId);
    } catch (const std::exception& error) {
        // A failure here costs only the head start, as `FindRace` then starts a server itself.
        _prepared.reset();
        Log::Warning("Cannot start a race server ahead: {}", error.what());
    }
}

Task<std::optional<MatchSetupInfo>> LocalRaceHost::FindRace(UniqueId trackId) {
    _server.reset();
    try {
        // At 9.9 s a prepared server is still taken, at 10 s no longer.
        const bool isPrepared = _prepared && _prepared->trackId == trackId &&
                                SteadySeconds() - _prepared->started < PreparedSeconds;
        _server = isPrepared ? std::move(_prepared) : std::make_unique<Server>(trackId);
        // Ends one left over for another track or grown too old; a taken one has already left this
        // pointer empty.
        _prepared.reset();
        while (!std::filesystem::exists(_server->invitation)) {
            // A server that exits before inviting would otherwise be waited for without end; its
            // output becomes the logged error.
            if (_server->process.ExitCode()) throw std::runtime_error(Files::Read(_server->output));
            co_await NextFrame();
        }
        co_return FromJsonText<MatchSetupInfo>(Files::Read(_server->invitation));
    } catch (const std::exception& error) {
        Log::Error("Cannot start the race server: {}", error.what());
        co_return std::nullopt;
    }
}

}  // namespace velkor
