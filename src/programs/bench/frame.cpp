#include "art/race/client_race_scene.h"
#include "car/car.h"
#include "data/config_database.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/window/window.h"
#include "graphics/car/car_visual.h"
#include "graphics/quality/quality_listeners.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "race/offline/bot_race.h"

namespace velkor::bench {
namespace {

constexpr int CarCount = 8;
constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int MeasuredFrames = 300;
constexpr int WarmUpFrames = 240;

BotRaceSettings FullGrid(const ConfigDatabase& database) {
    BotRaceSettings settings;
    for (const auto& track : database.Tracks()) {
        if (track->sceneName == "seaview") settings.track = track;
    }
    for (int slot = 0; slot < CarCount; ++slot) {
        const auto pick = [slot](const auto& list) { return list[slot % static_cast<int>(list.Count())]; };
        CarItem& car = *settings.decks.emplace_back(BotRace::Deck(database, pick(database.Cars())->id)).Car();
        car.activePattern = pick(database.Patterns());
        car.activeDecal = pick(database.Decals());
    }
    settings.client.scene = std::make_shared<ClientRaceScene>();
    return settings;
}

/// Without a display nothing holds the frames back, and the driver would queue hundreds of megabytes of them.
void DrawFrame(Window& window) {
    window.RunFrame(FrameSeconds);
    window.Finish();
}

void MeasureDrawing(Window& window) {
    FrameStatistics most;
    const double start = WallSeconds(), cpuStart = ProcessCpuSeconds();
    for (int frame = 0; frame < MeasuredFrames; ++frame) {
        DrawFrame(window);
        most.drawCalls = std::max(most.drawCalls, window.Statistics().drawCalls);
        most.triangles = std::max(most.triangles, window.Statistics().triangles);
    }
    Report("rate", MeasuredFrames / (WallSeconds() - start), "frames/s");
    Report("cpu_of_all_threads", (ProcessCpuSeconds() - cpuStart) * 1000 / MeasuredFrames, "ms/frame");
    Report("most_draw_calls", most.drawCalls, "calls");
    Report("most_triangles", most.triangles, "triangles");
}

/// Everything that a frame costs but the driver.
void MeasureOwnWork(World& world) {
    FrameRecorder recorder(Service<RenderScene>());
    const auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            world.Tick(FrameSeconds);
            recorder.Record();
        }
    };
    run(WarmUpFrames);
    const std::uint64_t allocationsBefore = AllocationCount();
    const double start = ThreadCpuSeconds();
    run(MeasuredFrames);
    const double seconds = ThreadCpuSeconds() - start;
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;
    Report("own_cpu", seconds * 1000 / MeasuredFrames, "ms/frame");
    Report("allocations", static_cast<double>(allocations) / MeasuredFrames, "per frame");
}

}  // namespace

/// A race of eight cars without its HUD, chased from the back of the grid, at 1280 × 720 on the lowest tier.
void Frame() {
    World world;
    Window window({.offscreen = true});
    StartRenderQuality(0);
    const auto database = ConfigDatabase::BuiltIn();

    const double loadStart = WallSeconds();
    const BotRaceSettings settings = FullGrid(*database);
    const BotRace race(*database, settings);
    while (race.Controller().AllCars().size() < CarCount) DrawFrame(window);
    settings.client.scene->Camera().Setup(
        *race.Controller().AllCars().at(BotRace::FirstCarId + CarCount - 1),
        race.Controller().Owner().GetComponentsInChildren<CarVisual>().back()->GetTransform());
    DrawFrame(window);
    Report("load_to_first_frame", WallSeconds() - loadStart, "s");

    for (int frame = 0; frame < WarmUpFrames; ++frame) DrawFrame(window);
    MeasureDrawing(window);
    window.SetDrawing(false);
    MeasureOwnWork(world);
    Report("memory", ResidentMegabytes(), "MB");
}

}  // namespace velkor::bench
