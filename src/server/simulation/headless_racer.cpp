/*
 * Runs one racer's client without a player, either live against a server or from a recorded match.
 * Join and Replay differ in the dependencies they choose and share Connect, which opens the
 * connection and leaves the rest to callbacks. The race therefore appears some time after the
 * call, as the racer's world is ticked, or a refusal code is kept instead.
 */
#include "server/simulation/headless_racer.h"

#include "data/config_database.h"
#include "race/bots/bot_input_handler_factory.h"
#include "race/match/versus_match.h"

namespace velkor {

void HeadlessRacer::Join(const MatchSetupInfo& setup, bool recordMatch) {
    const World::Scope scope(_world);
    auto dependencies = ClientMatchDependencyInjection::Online(recordMatch, false);
    // Replaces the input of a normal online client, so that a bot steers.
    dependencies.inputHandlerFactory = std::make_shared<BotInputHandlerFactory>();
    Connect(setup, std::move(dependencies));
}

void HeadlessRacer::Replay(const std::shared_ptr<const MatchRecord>& record) {
    const World::Scope scope(_world);
    // The recorded setup is used again, so the replay runs under the same match and player ids.
    Connect(record->setup, ReplayMatchDependencyInjection(
                               std::make_shared<const MatchPlaybackClientData>(record->data), false));
}

void HeadlessRacer::Connect(const MatchSetupInfo& setup, ClientMatchDependencyInjection dependencies) {
    // Setup and dependencies are copied, since the callback may run after Connect has returned. It
    // also holds this, so the racer must stay at its address.
    const auto start = [=, this](const PrepareMatchMessage& prepare) {
        dependencies.matchRecorder->Start(setup);
        // The track is the one named in the server's message, not the one in the setup.
        const MatchConfig config =
            VersusMatchConfig(*_database, setup.matchId, setup.tourId, prepare.trackId);
        _race = OnlineRace::Start({.localPlayerId = setup.publicId,
                                   .database = _database,
                                   .gameplayClient = _client,
                                   .dependencies = dependencies,
                                   .setup = RaceSetup::For(*_database, _database->Tracks()[prepare.trackId],
                                                           config, RaceRole::OnlineClient)});
    };
    // The member must be set before connecting, because the success callback reads it to build the
    // race.
    _client =
        std::make_shared<GameplayClient>(setup.matchId, setup.serverAddress, setup.port, dependencies.client);
    _client->Connect(setup.publicId,
                     {.success = start, .failure = [this](const auto& error) { _refusal = error.code; }});
}

ICar* HeadlessRacer::Car() const {
    // Null without a race, and also when the race has no car yet for the local client.
    const Ref<ICar>* car = _race ? FindValue(_race->Controller().AllCars(), _race->LocalClientId()) : nullptr;
    return car ? car->Get() : nullptr;
}

}  // namespace velkor
