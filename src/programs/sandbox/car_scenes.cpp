/*
 * Builds the sandbox scenes that put cars on a track. BotsScene and EffectsScene go through
 * StartSandbox, which makes a controller from the chosen track and a grid of decks, and add their
 * own component once the controller's Ready signal fires. CarScene does without the controller: it
 * places car models on the track's spawn slots and lets a camera circle the first. Names from the
 * options are looked up in the built-in configuration, and an unknown one throws.
 */
#include <fmt/core.h>

#include "art/cars/car_art.h"
#include "art/sound/sound_banks.h"
#include "data/config_database.h"
#include "engine/input/input.h"
#include "engine/io/content.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "graphics/sockets/track.h"
#include "programs/sandbox/sandbox_scenes.h"
#include "programs/sandbox/vfx_test_controller.h"
#include "race/offline/bot_race.h"
#include "services/audio/core_audio_player.h"
#include "track/built_track.h"
#include "track/track_library.h"

namespace velkor::sandbox {
namespace {

constexpr int FullGrid = 8;
constexpr int EffectsGrid = 3;
constexpr float ShowIntervalSeconds = 5.0f;
constexpr const char* Palettes[] = {"coast", "desert", "stadium"};

/// Gives the track's art the next palette at each press of the space bar.
class PaletteSwapper final : public Component {
public:
    explicit PaletteSwapper(Track& track) : _track(track) {}

private:
    void OnUpdate() override {
        if (!Service<Input>().WasPressed(Key::Space)) return;
        // The index grows without end and the remainder wraps it: the presses give coast, desert,
        // stadium and then coast again. The reload comes after the new file is in place, since it
        // is what makes the art take it up.
        _track->paletteFile =
            Content::Read(fmt::format("palettes/{}.json", Palettes[_currentPalette++ % std::size(Palettes)]));
        _track->ReloadSocketBearer();
    }

    Ref<Track> _track;
    std::size_t _currentPalette = 0;
};

/// Circles a point, an eighth of the way round in each second.
class Orbit final : public Component {
public:
    explicit Orbit(TrackPose center) : _center(center) {}

private:
    void OnUpdate() override {
        // The angle comes from the clock and not from a running sum, so uneven frames cause no
        // drift: 45 degrees a second close the circle in 8 seconds. The centre's own rotation goes
        // first, which makes the angle relative to the way the car stands.
        const Quaternion turn =
            _center.rotation * Quaternion::Euler(0.0f, static_cast<float>(Time::Now()) * 45.0f, 0.0f);
        GetTransform().SetPosition(_center.position + turn * Vector3{0.0f, 1.7f, 7.0f});
        GetTransform().LookAt(_center.position + Vector3::Up * 0.55f);
    }

    TrackPose _center;
};

// Compares with sceneName, exactly and with case; without the option it looks for seaview.
std::shared_ptr<const TrackData> ChosenTrack(const Options& options) {
    const std::string name = options.track.value_or("seaview");
    for (const auto& track : ConfigDatabase::BuiltIn()->Tracks()) {
        if (track->sceneName == name) return track;
    }
    throw std::invalid_argument(fmt::format("there is no track named \"{}\"", name));
}

int ChosenCarIndex(const Options& options) {
    const auto& cars = ConfigDatabase::BuiltIn()->Cars();
    for (int index = 0; index < static_cast<int>(cars.Count()); ++index) {
        // Without -car the first entry matches at once, so the result is 0.
        if (!options.car || cars[index]->storeVisualName == *options.car) return index;
    }
    throw std::invalid_argument(fmt::format("there is no car named \"{}\"", *options.car));
}

/// The chosen car as it is sold, and then the catalogue's others in turn, each in another livery.
std::vector<PlayerDeck> Grid(const Options& options, int count) {
    const auto database = ConfigDatabase::BuiltIn();
    // Wraps round the end of a list, so a grid may be longer than the catalogue: with 5 cars and
    // car 3 chosen, three slots get cars 3, 4 and 0. The list must not be empty, as its size
    // divides.
    const auto pick = [](const auto& list, int index) {
        return list[index % static_cast<int>(list.Count())];
    };
    std::vector<PlayerDeck> decks;
    for (int slot = 0; slot < count; ++slot) {
        MatchProfile::Deck deck;
        deck.car.id = pick(database->Cars(), ChosenCarIndex(options) + slot)->id;
        for (const CarPartIdentifier part : GetAllCarParts()) deck.car.partLevels[part] = 0;
        deck.abilities = MatchProfile::GetAbilities(*database);
        // Slot 0 keeps the car without paint, pattern or decal. Slot 1 takes paint 1 with pattern
        // and decal 0, slot 2 paint 3 with pattern and decal 1; paints move on by two.
        if (slot > 0) {
            deck.paintId = pick(database->Paints(), slot * 2 - 1)->id;
            deck.patternId = pick(database->Patterns(), slot - 1)->id;
            deck.decalId = pick(database->Decals(), slot - 1)->id;
        }
        decks.emplace_back(deck, *database);
    }
    return decks;
}

SandboxController& StartSandbox(const Options& options, int cars) {
    RegisterSoundBanks();
    SandboxController& sandbox = SandboxController::Create(ChosenTrack(options), Grid(options, cars));
    sandbox.Owner().AddComponent<CoreAudioPlayer>();
    return sandbox;
}

// Returns the ability's place in the catalogue, which is how VFXTestController is told of it. A
// name of boost would match the title key abilities.boost.
int ChosenAbility(const std::string& name) {
    int index = 0;
    for (const auto& ability : ConfigDatabase::BuiltIn()->Abilities()) {
        if (ability->titleKey == "abilities." + name) return index;
        ++index;
    }
    throw std::invalid_argument(fmt::format("there is no ability named \"{}\"", name));
}

/// Every car uses the ability, and feels it, again and again.
Routine KeepShowing(Ref<VFXTestController> effects, int ability) {
    while (true) {
        // The wait comes first, so the effects begin 5 seconds after the start and not at once.
        // The endless loop needs this wait to give control back between rounds.
        co_await Seconds(ShowIntervalSeconds);
        for (ClientId id = 0; id < EffectsGrid; ++id) {
            effects->SpawnAbility(id, ability);
            effects->PlayAffecting(id, ability);
        }
    }
}

}  // namespace

void BotsScene(const Options& options) {
    SandboxController& sandbox = StartSandbox(options, FullGrid);
    // The track's art is looked up inside the handler, when Ready fires, and not while the scene
    // is still being set up.
    sandbox.Ready.Connect(
        [&sandbox] { sandbox.Owner().AddComponent<PaletteSwapper>(*sandbox.Scene().Scenery().art); });
}

void EffectsScene(const Options& options) {
    // Looked up before the sandbox is made, so a wrong ability name throws with nothing built yet.
    const std::optional<int> shown =
        options.name ? std::optional(ChosenAbility(*options.name)) : std::nullopt;
    SandboxController& sandbox = StartSandbox(options, EffectsGrid);
    // The handler can outlive this call, so it holds shown by value; sandbox is a reference to the
    // controller itself, not to a local.
    sandbox.Ready.Connect([&sandbox, shown] {
        auto& effects = sandbox.Owner().AddComponent<VFXTestController>(sandbox);
        if (shown) effects.StartRoutine(KeepShowing(effects, *shown));
    });
}

void CarScene(const Options& options) {
    const auto track = Service<TrackLibrary>().Get(ChosenTrack(options)->sceneName);
    DressTrack(*track);
    // One deck for each spawn slot, so the index below fits both lists. The camera uses the first
    // slot, where the chosen car stands, so the track must have at least one.
    const std::vector<PlayerDeck> decks = Grid(options, static_cast<int>(track->spawnSlots.size()));
    for (std::size_t slot = 0; slot < decks.size(); ++slot) {
        const TrackPose& pose = track->spawnSlots[slot];
        BuildCarModel(*decks[slot].Car(), {pose.position, pose.rotation.EulerAngles().y, -20.0f});
    }

    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag(Camera::MainTag);
    eye.AddComponent<Camera>().fieldOfView = 28.0f;
    eye.AddComponent<Orbit>(track->spawnSlots.front());
}

}  // namespace velkor::sandbox
