#include "app/game_client.h"
#include "app/race_series.h"
#include "data/config_database.h"
#include "engine/io/user_folders.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/scene/render_scene.h"
#include "engine/window/window.h"
#include "metagame/profile/private_profile.h"
#include "platform/system/player_storage.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "race/match/versus_match.h"
#include "rehearsal/rehearsal.h"
#include "screens/match/client_local_match.h"
#include "screens/race/cards/race_loading_pop_up_view.h"
#include "server/boot/server_startup_local.h"
#include "ui/framework/navigator.h"

namespace velkor::bench {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int MeasuredFrames = 600;
constexpr float WarmUpRaceSeconds = 4.0f;
constexpr int SettlingFrames = 1200;  // in which most effects are seen for the first time
constexpr int RacesInSeries = 20;
constexpr double LongestWaitSeconds = 600.0;

/// The game in an offscreen window of 1280 × 720, on the lowest quality tier.
struct Stage {
    explicit Stage(int cars) : game(world, cars) { game.Start({}, 0); }

    void RunFrame() {
        game.StepBackstage(FrameSeconds);
        window.RunFrame(FrameSeconds);
        window.Finish();  // as showing the picture would; the driver hoards frames otherwise
    }

    void RunUntil(const std::function<bool()>& condition) {
        for (double seconds = 0.0; !condition(); seconds += FrameSeconds) {
            if (seconds > LongestWaitSeconds) throw std::runtime_error("the game is stuck");
            RunFrame();
        }
    }

    void RunTo(GameStateId screen) {
        RunUntil([&] { return game.Screen() == screen; });
    }

    World world;
    Window window{{.offscreen = true}};
    Rehearsal game;
};

void MeasureDrawing(Stage& stage) {
    FrameStatistics most;
    double seconds = 0.0;
    for (int frame = 0; frame < MeasuredFrames; ++frame) {
        stage.game.StepBackstage(FrameSeconds);
        const double start = WallSeconds();
        stage.window.RunFrame(FrameSeconds);
        stage.window.Finish();
        seconds += WallSeconds() - start;
        most.drawCalls = std::max(most.drawCalls, stage.window.Statistics().drawCalls);
        most.triangles = std::max(most.triangles, stage.window.Statistics().triangles);
    }
    Report("rate", MeasuredFrames / seconds, "frames/s");
    Report("most_draw_calls", most.drawCalls, "calls");
    Report("most_triangles", most.triangles, "triangles");
}

/// Everything that a frame costs but the driver and the server. Allocations are counted in two windows one
/// after the other: the first still meets things shown for the first time, and the second shows what a frame
/// allocates in steady play.
void MeasureOwnWork(Stage& stage, std::string_view race) {
    stage.window.SetDrawing(false);
    FrameRecorder recorder(Service<RenderScene>());
    for (int frame = 0; frame < SettlingFrames; ++frame) {
        stage.game.StepBackstage(FrameSeconds);
        stage.world.Tick(FrameSeconds);
        recorder.Record();
    }
    double seconds = 0.0;
    std::uint64_t allocations[2] = {};
    for (int frame = 0; frame < 2 * MeasuredFrames; ++frame) {
        stage.game.StepBackstage(FrameSeconds);
        const double start = ThreadCpuSeconds();
        const std::uint64_t before = AllocationCount();
        stage.world.Tick(FrameSeconds);
        recorder.Record();
        allocations[frame / MeasuredFrames] += AllocationCount() - before;
        seconds += ThreadCpuSeconds() - start;
    }
    Report(fmt::format("own_cpu_{}", race), seconds * 1000 / (2 * MeasuredFrames), "ms/frame");
    Report(fmt::format("allocations_{}", race), static_cast<double>(allocations[0]) / MeasuredFrames,
           "per frame");
    Report(fmt::format("allocations_{}_later", race), static_cast<double>(allocations[1]) / MeasuredFrames,
           "per frame");
}

/// The same race and HUD without the network.
void StartLocalRace(Stage& stage) {
    GameClient& client = stage.game.Client();
    GameContext& game = client.Game();
    const ConfigDatabase& database = *game.configDatabase;
    const auto tour = database.GetFirstTour();
    const UniqueId trackId = tour->config->tracks.front().trackId;
    OrderedMap<int, MatchProfile> bots;
    for (int slot = 1; slot < AGameController::MaxCars; ++slot)
        bots.emplace(slot, MakeLocalRacer(database, slot, 2, 1.0f));

    client.ClearStage(0.0f);
    game.clientMatch = std::make_shared<ClientLocalMatch>(
        game.privateProfile->Deck(), database.Tracks()[trackId],
        VersusMatchConfig(database, UniqueId::Generate(), tour->id, trackId), bots);
    game.clientMatch->StartGame(client.UI(), game, {});
}

/// Passes everything to the host it wraps, and notes when a race was asked for and when it was found.
class TimedRaceHost final : public IRaceHost {
public:
    explicit TimedRaceHost(std::shared_ptr<IRaceHost> host) : _host(std::move(host)) {}

    Task<std::optional<MatchSetupInfo>> FindRace(UniqueId trackId) override {
        asked = WallSeconds();
        std::optional<MatchSetupInfo> match = co_await _host->FindRace(trackId);
        found = WallSeconds();
        co_return match;
    }
    void Prepare(UniqueId trackId) override { _host->Prepare(trackId); }

    std::optional<double> asked, found;

private:
    std::shared_ptr<IRaceHost> _host;
};

/// From the launch, as `velkor -mode online` makes it, straight into a race against a race server of the
/// game's own, to the first frame of the race's camera: the track's preview, once the race's loading card
/// has gone, which it does 2 s after the track has loaded. Unprepared, the server starts only when the race
/// is wanted, as it once did. Each phase's end is reported in seconds from the launch, under `figure`.
void MeasureLaunchToRaceCamera(bool prepared, std::string_view figure, bool reports = true) {
    const double launch = WallSeconds();
    std::vector<std::pair<std::string_view, double>> phases;
    const auto phase = [&](std::string_view name) { phases.emplace_back(name, WallSeconds() - launch); };
    const TemporaryFolder folder;
    World world;
    UsePlayerStorage(world, UserFolders::Under(folder.Path()));
    RaceSeries::Settings settings;
    const auto host = std::make_shared<TimedRaceHost>(settings.host);
    settings.host = host;
    if (prepared) {
        RaceSeries::PrepareFirstRace(settings);
        phase("server_started");
    }
    Window window({.offscreen = true});
    phase("window");
    GameClient& client = GameClient::Start();
    phase("client");
    RaceSeries::Start(client, std::move(settings));
    const Navigator& navigator = *client.UI().navigator;
    std::optional<double> firstFrame, joined, loaded;
    double last = WallSeconds() - FrameSeconds;
    while (!loaded || SceneObject::FindComponent<RaceLoadingPopUpView>()) {
        if (WallSeconds() - launch > LongestWaitSeconds) throw std::runtime_error("the race never came");
        const double now = WallSeconds();  // as long as it took, as on the player's screen
        window.RunFrame(now - last);
        window.Finish();
        last = now;
        const auto once = [&](std::optional<double>& at, bool reached, std::string_view name) {
            if (at || !reached) return;
            at = WallSeconds() - launch;
            phase(name);
        };
        once(firstFrame, true, "first_frame");
        once(joined, client.Game().clientMatch != nullptr, "race_joined_and_loading");
        once(loaded, navigator.CurrentState() == GameStateId::TrackPreview && navigator.State().Active(),
             "track_loaded");
    }
    const double total = WallSeconds() - launch;
    if (!reports) return;
    if (host->asked) phases.emplace_back("race_asked_for", *host->asked - launch);
    if (host->found) phases.emplace_back("race_server_ready", *host->found - launch);
    std::ranges::stable_sort(phases, {}, &std::pair<std::string_view, double>::second);
    for (const auto& [name, seconds] : phases) Report(fmt::format("{}_{}", figure, name), seconds, "s");
    Report(figure, total, "s");
}

}  // namespace

void Frame() {
    // What lasts from one launch to the next, as the disk's cache, is warmed first.
    MeasureLaunchToRaceCamera(true, "", false);
    MeasureLaunchToRaceCamera(false, "launch_to_race_camera_server_unprepared");
    MeasureLaunchToRaceCamera(true, "launch_to_race_camera");
    const double launch = WallSeconds();
    Stage stage(AGameController::MaxCars);
    stage.RunTo(GameStateId::TrackPreview);
    stage.window.Finish();
    Report("launch_to_track_preview", WallSeconds() - launch, "s");

    stage.RunUntil([&] { return stage.game.Race()->CurrentState().raceTime > WarmUpRaceSeconds; });
    MeasureDrawing(stage);
    MeasureOwnWork(stage, "online");
    Report("memory", ResidentMegabytes(), "MB");

    StartLocalRace(stage);
    stage.RunUntil([&] { return stage.game.Race()->CurrentState().raceTime > WarmUpRaceSeconds; });
    MeasureOwnWork(stage, "offline");
}

void Series() {
    Stage stage(6);
    for (int race = 1; race <= RacesInSeries; ++race) {
        stage.RunUntil([&] { return stage.game.PlayerCar(); });
        for (int frame = 0; frame < 10; ++frame) stage.RunFrame();  // drawn, so that its pictures are made
        stage.window.SetDrawing(false);
        stage.RunTo(GameStateId::Podium);
        stage.window.SetDrawing(true);

        const auto& players = stage.game.Venue().results.back().players;
        Report(fmt::format("race_{}.place", race),
               std::ranges::find(players, false, &PlayerEndState::isBot)->rank, "of 6");
        Report(fmt::format("race_{}.memory", race), ResidentMegabytes(), "MB");
        stage.game.Client().Game().app->LoadMenu({});
    }
}

}  // namespace velkor::bench
