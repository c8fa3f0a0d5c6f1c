/*
 * Runs a game client against a simulated venue and steers its car through the keyboard input.
 * Start goes straight into a race series, while Launch brings up the in-process backend and then
 * the app that connects to it. StepBackstage sets the steering keys and then ticks the server
 * world; the caller steps the game's own world. Race and PlayerCar look up the current match
 * afresh at every call, so steering copes with the gaps between races.
 */
#include "rehearsal/rehearsal.h"

#include "app/app.h"
#include "backend/in_process_backend.h"
#include "engine/input/input.h"
#include "engine/io/user_folders.h"
#include "engine/scene/scene_object.h"
#include "metagame/profile/private_profile.h"
#include "platform/system/player_storage.h"
#include "screens/match/client_local_match.h"
#include "screens/match/client_online_match.h"
#include "track/race_line_tracker.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

constexpr float LookAheadMetres = 8.0f;
// With Speed() at 40 the aim point lies 8 + 0.45 * 40 = 26 ahead, so a faster car turns in
// earlier.
constexpr float LookAheadSeconds = 0.45f;
/// Of the sine of the angle to the point ahead.
constexpr float DeadZone = 0.06f;

// Acts only on a change, since Steer calls this every step and a key already held must not be
// pressed again.
void Hold(Key key, bool down) {
    Input& input = Service<Input>();
    if (down == input.IsHeld(key)) return;
    if (down) {
        input.PressKey(key);
    } else {
        input.ReleaseKey(key);
    }
}

}  // namespace

class Rehearsal::Host final : public IRaceHost {
public:
    Host(SimulatedVenue& venue, int cars) : _venue(venue), _cars(cars) {}

    Task<std::optional<MatchSetupInfo>> FindRace(UniqueId trackId) override {
        MatchSetupInfo match = _venue.CreateMatch(1, _cars, trackId, LocalRaceHost::BotDifficulty);
        // The match takes the public id of its first profile, so the profile list must not be
        // empty.
        match.publicId = match.matchProfiles.front().publicId;
        co_return match;
    }

private:
    SimulatedVenue& _venue;
    int _cars;
};

// Members are built in the order of their declaration, so _venue must stand before _host, which is
// a connection made through it.
Rehearsal::Rehearsal(World& world, int cars)
    : _host(_venue.Connect(world, RoughLine(0.04, 0.0f))), _cars(cars) {}

// Defined here because the header only forward-declares InProcessBackend, and unique_ptr needs the
// full type to delete it.
Rehearsal::~Rehearsal() = default;

void Rehearsal::Start(RaceSeries::Settings settings, std::optional<int> qualityTier) {
    settings.host = std::make_shared<Host>(_venue, _cars);
    _client = &GameClient::Start(qualityTier);
    RaceSeries::Start(*_client, std::move(settings));
}

void Rehearsal::Launch(LaunchSettings settings) {
    UsePlayerStorage(World::Current(), UserFolders::Under(settings.dataFolder));
    _backend = std::make_unique<InProcessBackend>(InProcessBackend::Settings{
        .dataFolder = settings.dataFolder,
        .raceWorld = &_serverWorld,
        .raceServer = &_venue.Server(),
        .matchmaking = std::move(settings.matchmaking),
    });
    // The backend must exist by now, since the app below is given its port.
    _client = &GameClient::Start(settings.qualityTier);
    _app = &App::Start(*_client,
                       {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, _backend->Port())}});
}

GameClient& Rehearsal::LaunchAnother(World& world, const std::filesystem::path& dataFolder) {
    _venue.Connect(world, RoughLine(0.04, 0.0f));
    UsePlayerStorage(world, UserFolders::Under(dataFolder));
    // The new client goes to the caller only; _client stays the first one, so Screen, Race and the
    // steering still follow that.
    GameClient& client = GameClient::Start();
    App::Start(client, {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, _backend->Port())}});
    return client;
}

void Rehearsal::StepBackstage(double seconds) {
    if (isSteering) Steer();
    _serverWorld.Tick(seconds);
}

GameStateId Rehearsal::Screen() const {
    return GameStateId{_client->UI().navigator->CurrentState().value};
}

AGameController* Rehearsal::Race() const {
    // A null match passes through both casts as null, so the result is null too.
    IMatchClient* match = _client ? _client->Game().clientMatch.get() : nullptr;
    if (const auto* local = dynamic_cast<ClientLocalMatch*>(match)) return local->GameController();
    const auto* online = dynamic_cast<ClientOnlineMatch*>(match);
    return online && online->Race() ? &online->Race()->Controller() : nullptr;
}

ICar* Rehearsal::PlayerCar() const {
    if (!Race()) return nullptr;
    for (const auto& [id, driver] : Race()->AllDrivers()) {
        const Ref<ICar>* car = FindValue(Race()->AllCars(), id);
        if (car && driver.publicId == _client->Game().privateProfile->publicId) return car->Get();
    }
    return nullptr;
}

void Rehearsal::Steer() const {
    // Stays 0 when there is no car, which releases both arrow keys below.
    float toTheRight = 0.0f;
    if (ICar* car = PlayerCar()) {
        const Vector3 ahead =
            car->IdealTrack().GetPointAhead(LookAheadMetres + LookAheadSeconds * car->Speed()).point;
        // The dot product of the unit direction with the car's right is the sine of the angle:
        // positive to the right, and 0.06 is about 3.4 degrees.
        toTheRight = Dot((ahead - car->Rb().position).Normalized(), car->GetTransform().Right());
    }
    Hold(Key::Left, toTheRight < -DeadZone);
    Hold(Key::Right, toTheRight > DeadZone);
}

}  // namespace velkor
