#pragma once

#include <memory>
#include <vector>

#include "art/race/client_race_scene.h"
#include "car/collision/dynamic_collision_solver.h"
#include "car/physics/layer_assigner.h"
#include "data/match/player_deck.h"
#include "engine/scene/component.h"
#include "race/match/net_time_sampler.h"

namespace velkor {
class ArcadeBotHandler;
class ArcadeCarInputHandler;
class CarFactory;
}  // namespace velkor

namespace velkor::sandbox {

/// Lets bots drive round a track without a race: no laps, no ranks, no end. The camera follows the first.
class SandboxController final : public Component {
public:
    struct SandboxCar {
        PlayerDeck deck;
        Ref<ICar> car;
        Ref<ICarVisual> visual;
        Ref<ArcadeBotHandler> bot;
    };

    /// Makes a controller that outlasts the loading of its track. One car for each deck, in the order of the
    /// grid.
    static SandboxController& Create(std::shared_ptr<const TrackData> track, std::vector<PlayerDeck> decks);

    SandboxController(std::shared_ptr<const TrackData> track, std::vector<PlayerDeck> decks)
        : _trackData(std::move(track)), _decks(std::move(decks)) {}

    /// The track is loaded and the cars exist.
    Event<> Ready;

    std::span<const SandboxCar> AllCars() const { return _cars; }
    ClientRaceScene& Scene() { return _scene; }
    const TrackController& GetTrack() const { return *_track; }
    const ILayerAssigner& Layers() const { return _layerAssigner; }

    /// Hands the first car to the keyboard, or back to its bot.
    void ToggleManualDrive();
    /// Takes the bots off the throttle, or lets them go again.
    void ToggleBotBehaviour();

private:
    void OnStart() override { StartRoutine(Load()); }
    void OnFixedStep() override;
    void OnUpdate() override;

    Routine Load();
    void AddBotCar(const CarFactory& factory, const PlayerDeck& deck);

    std::shared_ptr<const TrackData> _trackData;
    std::vector<PlayerDeck> _decks;
    ClientRaceScene _scene;
    ClientLayerAssigner _layerAssigner;
    DynamicCollisionSolver _dynamicCollisionSolver{_layerAssigner};
    NetTimeSampler _netTime;
    Ref<TrackController> _track;
    std::vector<SandboxCar> _cars;
    std::vector<CarLogicCache*> _collidableCars;
    Ref<ArcadeCarInputHandler> _manualHandler;
    bool _manualDrive = false;
    bool _stopBots = false;
};

}  // namespace velkor::sandbox
