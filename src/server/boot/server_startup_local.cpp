/*
 * Runs a self-contained race server: it opens the gameplay server on a UDP port, then fills
 * matches with made-up racers from the built-in configuration. The end of a match comes back
 * through a callback, which starts a routine that makes the next one, so a single match id is used
 * again and again. Each match made can also be written to an invitation file, which tells a client
 * where to join and as whom.
 */
#include "server/boot/server_startup_local.h"

#include <climits>

#include "data/cars/car_part_item.h"
#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/waits.h"
#include "foundation/scene/scene_utils.h"
#include "race/match/match_setup_info.h"
#include "race/match/versus_match.h"
#include "server/match/gameplay_server.h"
#include "transport/api_factory.h"

namespace velkor {
namespace {

// The lookups below use what the database returns for these ids directly, so an id added here has
// to exist there.
constexpr std::array Cars{UniqueId("1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18"),
                          UniqueId("a95ac27a-e2cc-2411-caf8-c1888ce897f2")};

/// The first is there twice, to come up twice as often.
constexpr std::array ExtraMatchTracks{UniqueId("cd36acb7-cdfb-72d4-9b53-f6a0e62d7d92"),
                                      UniqueId("8f461abb-ba2f-5374-f978-e6d3b7bbd054"),
                                      UniqueId("cd36acb7-cdfb-72d4-9b53-f6a0e62d7d92")};

constexpr double SecondsBetweenMatches = 1.0;

}  // namespace

void ServerStartupLocal::OnCreate() {
    Owner().KeepAcrossScenes();
    _configDatabase = ConfigDatabase::BuiltIn();
    _gameplayServer =
        Owner().AddComponent<GameplayServer>(ServerApiFactory::CreateServer(ConnectionAPI::Kcp));
    // Whoever plays here joins as LocalServer::PlayerId, so a second client is refused with 409
    // while the first is still connected.
    _gameplayServer->joinReplacesConnection = false;
    if (!_gameplayServer->Initialize(_settings.port, _settings.networking)) {
        throw std::runtime_error(fmt::format("cannot listen on UDP port {}", _settings.port));
    }
    // Comes after the port is open, because the invitation carries the port in use.
    if (_settings.autoCreateMatch) CreateMatch(LocalServer::MatchId, _settings.trackId);
    // Asks the server for the port, since a setting of 0 takes a free one.
    Log::Info("Listening on UDP port {}", _gameplayServer->Port());
}

UniqueId ServerStartupLocal::CreateMatchEditor() {
    // With an id of its own the match can run beside the automatic one, and its end starts no
    // successor.
    const UniqueId matchId = UniqueId::Generate();
    CreateMatch(matchId, Utils::Random(ExtraMatchTracks));
    return matchId;
}

void ServerStartupLocal::CreateMatch(UniqueId matchId, UniqueId trackId) {
    const int count =
        _settings.players.value_or(_configDatabase->GetGameData().Mode(GameMode::Versus).maxPlayers);
    if (count > AGameController::MaxCars)
        throw std::invalid_argument(fmt::format("a match takes at most {} racers", AGameController::MaxCars));
    std::vector<MatchProfile> racers;
    for (int i = 0; i < count; ++i)
        racers.push_back(MakeLocalRacer(*_configDatabase, i, _settings.carLevel, _settings.botDifficulty));
    // Weakest deck first. The sort is stable, so the player, who was added first, stays ahead of
    // bots with equal power.
    std::ranges::stable_sort(racers, {}, [](const MatchProfile& racer) { return racer.selectedDeck.power; });

    // Called once the ended match has been removed, so its id is free again for the next one.
    const auto ended = [this](const RaceEndState& record) {
        Log::Info("Match {} has ended", record.matchId);
        if (_settings.autoCreateMatch && record.matchId == LocalServer::MatchId)
            StartRoutine(CreateNextMatch());
    };
    const MatchConfig config =
        VersusMatchConfig(*_configDatabase, matchId, FirstTourWith(*_configDatabase, trackId), trackId);
    // The racers are copied here, because the invitation takes them below. When the id is already
    // running, the old invitation stays as it is.
    if (!_gameplayServer->CreateMatch(racers, config, _configDatabase, {.ended = ended})) return;
    Log::Info("Created match {}", matchId);
    if (_settings.invitationFile.empty()) return;
    const MatchSetupInfo invitation{matchId, LocalServer::PlayerId, "127.0.0.1",      _gameplayServer->Port(),
                                    trackId, config.tourId,         std::move(racers)};
    Files::Replace(_settings.invitationFile, ToJsonText(invitation));
}

MatchProfile MakeLocalRacer(const ConfigDatabase& database, int index, int carLevel, float botDifficulty) {
    MatchProfile::CarPart car{Utils::Random(Cars), StockPartLevels()};
    // Has to be set before GetPower is called on the car below, or the deck's power would be that
    // of the stock level.
    car.partLevels[CarPartIdentifier::master] = carLevel;
    const CarConfig& model = *database.Cars()[car.id]->config;

    MatchProfile racer;
    racer.isBot = index > 0;
    racer.publicId = racer.isBot ? UniqueId::Generate() : LocalServer::PlayerId;
    const std::vector<std::string>& names = database.GetGameData().config->global.racerNames;
    // Bots go through the names in turn: with 3 names, index 1 takes the first and index 4 takes
    // it again. The check for an empty list also keeps the modulo from dividing by zero.
    racer.playerName = !racer.isBot    ? "Player"
                       : names.empty() ? fmt::format("Bot{}", index)
                                       : names[(index - 1) % names.size()];
    racer.selectedDeck = {car,
                          MatchProfile::GetAbilities(database),
                          Utils::Random(model.decals),
                          Utils::Random(model.patterns),
                          Utils::Random(model.paints),
                          MatchProfile::GetPower(database, car)};
    racer.flagId = database.RandomFlag()->id;
    racer.profileImageId = database.RandomProfileImage()->id;
    racer.botDifficulty = botDifficulty;
    if (racer.isBot) racer.botProfile = BotProfileConfig::Standard("defaultOffline");
    return racer;
}

int HighestLocalCarLevel(const ConfigDatabase& database) {
    // Starts above any level, so that the first car sets it. Maxima of 10 and 8 give 8.
    int highest = INT_MAX;
    for (const UniqueId car : Cars) {
        const CarPartBaseData::Item item(database.Cars()[car], StockPartLevels());
        highest = std::min(highest, item.GetMaxAbsoluteLevel(CarPartIdentifier::master));
    }
    return highest;
}

Routine ServerStartupLocal::CreateNextMatch() {
    co_await Seconds(SecondsBetweenMatches);
    CreateMatch(LocalServer::MatchId, _settings.trackId);
}

}  // namespace velkor
