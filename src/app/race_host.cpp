#include "app/race_host.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/waits.h"
#include "net/local_server_ids.h"

namespace velkor {
namespace {

constexpr const char* LevelWithAllAbilities = "2";

}  // namespace

RemoteRaceHost::RemoteRaceHost(std::string_view address) {
    const size_t colon = address.rfind(':');
    const auto port =
        colon == address.npos ? LocalServer::DefaultPort : Text::Parse<int>(address.substr(colon + 1));
    if (colon == 0 || address.empty() || !port || *port < 1 || *port > 65535)
        throw std::invalid_argument(fmt::format("\"{}\" is not HOST:PORT", address));
    _match = {LocalServer::MatchId, LocalServer::PlayerId, std::string(address.substr(0, colon)), *port};
}

Task<std::optional<MatchSetupInfo>> LocalRaceHost::FindRace(UniqueId trackId) {
    _server.reset();
    const std::filesystem::path invitation = _folder.emplace().Path() / "invitation.json";
    const std::filesystem::path output = _folder->Path() / "output.txt";
    try {
        _server.emplace(
            std::vector<std::string>{ChildProcess::Sibling("velkor-server"), "-local", "-port", "0", "-track",
                                     trackId.ToString(), "-level", LevelWithAllAbilities, "-difficulty",
                                     fmt::format("{}", BotDifficulty), "-invitation", invitation},
            ChildProcess::Options{.output = output});
        while (!std::filesystem::exists(invitation)) {
            if (_server->ExitCode()) throw std::runtime_error(Files::Read(output));
            co_await NextFrame();
        }
        co_return FromJsonText<MatchSetupInfo>(Files::Read(invitation));
    } catch (const std::exception& error) {
        Log::Error("Cannot start the race server: {}", error.what());
        co_return std::nullopt;
    }
}

}  // namespace velkor
