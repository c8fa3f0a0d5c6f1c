#include "app/app.h"
#include "app/game_client.h"
#include "backend/in_process_backend.h"
#include "backend/matchmaking/matchmaking_data.h"
#include "backend/metagame_backend.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/io/user_folders.h"
#include "engine/scene/world.h"
#include "engine/window/window.h"
#include "foundation/module_data.h"
#include "platform/system/player_storage.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "rehearsal/first_time_flow_skip.h"
#include "screens/game/ftue_context.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/match/match_client.h"
#include "screens/matchmaking/matchmaking_view.h"
#include "screens/matchmaking/matchmaking_view_controller.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor::bench {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr double LaunchLimitSeconds = 30.0;
constexpr int StillFrames = 300;
constexpr double MapPopUpSeconds = 3.0;
constexpr double RestSeconds = 4.0;

/// The game as `velkor` runs it, on the wall clock, against a backend in the same process that keeps its
/// players in `folder` and races on a race server of its own, as `velkor-backend -local` does.
class Launch {
public:
    explicit Launch(const std::filesystem::path& folder) {
        UsePlayerStorage(_world, UserFolders::Under(folder));
        _backend = std::make_unique<InProcessBackend>(
            InProcessBackend::Settings{.dataFolder = folder, .ownRaceServer = true});
        _window = std::make_unique<Window>(WindowSettings{.offscreen = true});
        _client = &GameClient::Start();
        App::Start(*_client,
                   {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, _backend->Port())}});
    }

    /// The wall-clock seconds until home stands still on the screen, or none.
    std::optional<double> SecondsToHome() {
        return SecondsUntil([this] { return AtHome(); });
    }

    /// The wall-clock seconds until the condition holds, or none.
    std::optional<double> SecondsUntil(const std::function<bool()>& condition) {
        const double start = WallSeconds();
        while (!condition()) {
            if (WallSeconds() - start > LaunchLimitSeconds) return std::nullopt;
            Frame();
        }
        return WallSeconds() - start;
    }

    /// As long as it took, as on the player's screen.
    void Frame() {
        const double now = WallSeconds();
        _window->RunFrame(_lastFrame ? now - *_lastFrame : FrameSeconds);
        _window->Finish();
        _driverSeconds += _window->Statistics().driverCpuSeconds;
        _lastFrame = now;
    }

    /// This thread's time in the graphics driver, over all frames so far.
    double DriverSeconds() const { return _driverSeconds; }

    bool AtHome() const {
        const Navigator& navigator = *_client->UI().navigator;
        return navigator.CurrentState() == GameStateId::Home && navigator.State().Active() &&
               !_client->UI().popUpManager->IsShowing();
    }

    GameClient& Client() { return *_client; }
    void SkipFirstTimeFlow() { velkor::SkipFirstTimeFlow(*_client, _backend->Backend()); }
    void SetDrawing(bool isDrawing) { _window->SetDrawing(isDrawing); }
    Window& GetWindow() { return *_window; }

private:
    World _world;
    std::unique_ptr<InProcessBackend> _backend;
    std::unique_ptr<Window> _window;
    GameClient* _client = nullptr;
    std::optional<double> _lastFrame;
    double _driverSeconds = 0.0;
};

/// The game's own time apart from the graphics driver's, since a software renderer rasterises on this thread
/// too and would swamp it; and once more without drawing at all.
void MeasureStillMenu(Launch& game) {
    const auto perFrame = [](double seconds) { return seconds / StillFrames * 1000.0; };
    for (int i = 0; i < StillFrames; ++i) game.Frame();  // first sightings are baked and kept
    // Drawn in every frame as though something moved: as the menus drew before, and as they do now, when
    // each frame is first compared with the one on the screen.
    Screen& screen = Service<Screen>();
    for (const bool everyFrame : {true, false}) {
        screen.drawsEveryFrame = everyFrame;
        const uint64_t allocations = AllocationCount();
        const double cpuStart = ThreadCpuSeconds();
        const double driverStart = game.DriverSeconds();
        for (int i = 0; i < StillFrames; ++i) {
            screen.RequestRedraw();
            game.Frame();
        }
        const double driver = game.DriverSeconds() - driverStart;
        const std::string_view way = everyFrame ? "_drawing_every_frame" : "";
        Report(fmt::format("menu_allocations{}", way),
               static_cast<double>(AllocationCount() - allocations) / StillFrames, "1/frame");
        Report(fmt::format("menu_main_thread_time{}", way), perFrame(ThreadCpuSeconds() - cpuStart - driver),
               "ms");
        Report(fmt::format("menu_driver_time_on_main_thread{}", way), perFrame(driver), "ms");
    }

    game.SetDrawing(false);
    const double cpuStart = ThreadCpuSeconds();
    for (int i = 0; i < StillFrames; ++i) game.Frame();
    Report("menu_main_thread_time_without_drawing", perFrame(ThreadCpuSeconds() - cpuStart), "ms");
    game.SetDrawing(true);
}

/// The whole process's share of the cores, in the game's own frame loop at the screen's frame rate, over a
/// few seconds at home while nobody touches anything: as the menus drew before, every frame, and as they do
/// now, when home's car stands still at its pose. Then once more while a finger turns the car all along.
void MeasureHomeAtRest(Launch& game) {
    Screen& screen = Service<Screen>();
    Report("menu_frame_rate_cap", screen.targetFrameRate, "frames/s");
    const auto measure = [&](std::string_view figure, const std::function<void()>& eachFrame) {
        for (int i = 0; i < StillFrames / 10; ++i) game.Frame();
        const int64_t shown = game.GetWindow().FramesShown();
        const double wall = WallSeconds();
        const double cpu = ProcessCpuSeconds();
        game.GetWindow().Run([&] {
            if (eachFrame) eachFrame();
            return WallSeconds() - wall > RestSeconds;
        });
        const double seconds = WallSeconds() - wall;
        Report(figure, (ProcessCpuSeconds() - cpu) / seconds, "cores");
        Report(fmt::format("{}_frames_drawn", figure),
               static_cast<double>(game.GetWindow().FramesShown() - shown) / seconds, "frames/s");
    };
    screen.drawsEveryFrame = true;
    measure("home_at_rest_cores_drawing_every_frame", nullptr);
    screen.drawsEveryFrame = false;
    measure("home_at_rest_cores", nullptr);

    // Across the middle of the screen, where the car stands and nothing of the interface does.
    Input& input = Service<Input>();
    const auto width = static_cast<float>(screen.Width());
    const Vector2 from{0.7f * width, 0.5f * static_cast<float>(screen.Height())};
    Vector2 finger = from;
    input.BeginTouch(Input::MouseFinger, finger);
    measure("home_turning_the_car_cores", [&] {
        finger.x = finger.x < 0.3f * width ? from.x : finger.x - 2.0f;
        input.MoveTouch(Input::MouseFinger, finger);
    });
    input.EndTouch(Input::MouseFinger, finger);
}

void MeasurePush(Launch& game, GameStateId to) {
    Navigator& navigator = *game.Client().UI().navigator;
    const double start = WallSeconds();
    navigator.PushState(to);
    while (!navigator.State().Active()) game.Frame();
    game.Frame();
    Report(fmt::format("push_home_to_{}", EnumName(to)), (WallSeconds() - start) * 1000.0, "ms");
}

/// From the map's play button to the race's track preview, through a search that bots fill.
void MeasurePlayToPreview(Launch& game) {
    Navigator& navigator = *game.Client().UI().navigator;
    navigator.PushState(GameStateId::TourMap);
    // The car's tour opens its pop-up, with the play button, by itself.
    const double opened = WallSeconds() + MapPopUpSeconds;
    if (!game.SecondsUntil([&] { return navigator.State().Active() && WallSeconds() > opened; }))
        throw std::runtime_error("the map never came");
    Input& input = Service<Input>();
    const double pressed = WallSeconds();
    input.PressKey(Key::Enter);
    game.Frame();
    input.ReleaseKey(Key::Enter);

    // The phases: the search, the screen's show of the rivals and its count-down, which come before the
    // connection, and then the connection and the loading of the race.
    std::optional<double> found, joined;
    const std::optional<double> seconds = game.SecondsUntil([&] {
        const auto& state = dynamic_cast<const AGameState&>(navigator.State());
        const auto screen = state.FindController<MatchmakingViewController>();
        if (!found && screen && !screen->GetView().backButton->IsActive()) found = WallSeconds() - pressed;
        if (!joined && game.Client().Game().clientMatch) joined = WallSeconds() - pressed;
        return navigator.CurrentState() == GameStateId::TrackPreview;
    });
    if (!seconds || !found || !joined) throw std::runtime_error("no race came of the search");
    Report("search_window", ModuleData::Load<MatchmakingData>().searchWindowSeconds, "s");
    Report("play_to_match_found", *found, "s");
    Report("match_found_to_race_joined", *joined - *found, "s");
    Report("race_joined_to_track_preview", *seconds - *joined, "s");
    Report("play_to_track_preview", *seconds, "s");
}

}  // namespace

void Menu() {
    const TemporaryFolder folder;
    {
        // A new player begins with the first-time flow; done with it, the next launch is a returning one.
        Launch first(folder.Path());
        const std::optional<double> seconds = first.SecondsUntil(
            [&] { return first.AtHome() || first.Client().Game().clientMatch != nullptr; });
        if (!seconds) throw std::runtime_error("a new player never got into the game");
        Report("new_player_to_first_time_flow", *seconds, "s");
        first.SkipFirstTimeFlow();
        if (!first.SecondsToHome()) throw std::runtime_error("a new player never reached home");
    }

    Launch returning(folder.Path());
    const std::optional<double> seconds = returning.SecondsToHome();
    if (!seconds) throw std::runtime_error("a returning player never reached home");
    Report("returning_player_to_home", *seconds, "s");
    MeasureStillMenu(returning);
    MeasureHomeAtRest(returning);
    MeasurePush(returning, GameStateId::Settings);
    MeasurePlayToPreview(returning);
}

}  // namespace velkor::bench
