/*
 * Runs one development scene, picked by name from a table, in a window until Escape is pressed, or
 * on a virtual clock to save a picture of it. Main reads the options, builds the world and the
 * window, and calls the scene's build function. It then hands over either to the window's own loop
 * or to SaveScreenshot. The word screens is no scene: it draws the whole gallery and ends before a
 * world is made here.
 */
#include <algorithm>

#include "engine/audio/sound_device.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/command_line.h"
#include "engine/scene/world.h"
#include "engine/window/image_files.h"
#include "engine/window/window.h"
#include "graphics/quality/quality_listeners.h"
#include "programs/sandbox/sandbox_scenes.h"

namespace velkor::sandbox {
namespace {

constexpr double VirtualFrameSeconds = 1.0 / 60.0;
/// What is baked when first seen needs a few drawn frames before the one that counts.
constexpr int WarmUpFrames = 4;

// A row of the table: the name typed on the command line, the line shown for it in the usage text,
// and the function that fills the world. The views point to literals, so they stay valid
// throughout.
struct Scene {
    std::string_view name;
    std::string_view help;
    void (*build)(const Options&);
};

// FindScene and the usage text both read this table, so a new row is enough to make a scene
// selectable and listed.
constexpr Scene SandboxScenes[] = {
    {"ui-sample", "the interface framework at work; S opens an alert, Backspace closes it", UiSampleScene},
    {"view", "one view template with sample data, and a list of its faults", ViewScene},
    {"metagame", "buttons that connect to a metagame server and send it requests", MetagameScene},
    {"store", "orders two sample packs, and logs \"Done\" after each", StoreScene},

    {"garage", "arrows: car and paint; P: pattern; D: decal; H, U, C: framing; Space: level up", GarageScene},
    {"presentation", "the reveal of a new car", PresentationScene},
    {"matchmaking", "a car framed before the matchmaking background", MatchmakingScene},
    {"podium", "the podium after a made-up race", PodiumScene},

    {"track", "flies round a dressed track; up and down change the speed", TrackScene},
    {"car", "circles a car on the grid", CarScene},
    {"car-test", "two cars on WASD and the arrows, which pass through walls and show how deep they are",
     CarTestScene},
    {"car-test-1", "one car on WASD, which hits the walls; - and = change the pace of time", CarTest1Scene},
    {"bots", "eight bots lap a track; C changes the camera, E looks back, Space swaps the palette",
     BotsScene},
    {"effects",
     "1-3 play an ability's effect (Shift: preparing, Control: its device), Tab picks the car, F slipstream, "
     "T terrain, K stops the bots, L drives with WASD",
     EffectsScene},
};

// The reference points into the constant table, so it stays valid for the whole run. Names are
// compared in full, with case.
const Scene& FindScene(std::string_view name) {
    const auto* scene = std::ranges::find(SandboxScenes, name, &Scene::name);
    if (scene == std::end(SandboxScenes))
        throw std::invalid_argument(fmt::format("there is no scene named \"{}\"; try -help", name));
    return *scene;
}

void SaveScreenshot(Window& window, const std::string& file, double seconds) {
    // Time is counted in frames of a sixtieth of a second: 1.0 second makes 60 frames, of which
    // the last 4 are drawn. At least one frame runs, so a time of 0 still gives a drawn picture.
    for (int left = std::max(RoundToInt(seconds / VirtualFrameSeconds), 1); left > 0; --left) {
        window.SetDrawing(left <= WarmUpFrames);
        window.RunFrame(VirtualFrameSeconds);
    }
    if (!SavePng(window.Screenshot(), file)) throw std::runtime_error(fmt::format("cannot write {}", file));
    fmt::print("{}: {} draw calls, {} triangles\n", file, window.Statistics().drawCalls,
               window.Statistics().triangles);
}

int Main(const std::vector<std::string>& arguments) {
    std::string usage =
        "velkor-sandbox SCENE: runs a development scene until Escape is pressed.\n"
        "velkor-sandbox screens -out DIR: draws every screen and popup over a sample player, one PNG each.\n";
    // Each name is padded to 23 columns, so that the help texts line up.
    for (const Scene& scene : SandboxScenes) usage += fmt::format("\n  {:<23}{}", scene.name, scene.help);
    std::string name;
    Options options;
    std::optional<int> quality;
    PixelSize size{1280, 720};
    std::optional<std::string> screenshot;
    double screenshotSeconds = 1.0;
    std::optional<std::string> out;

    CommandLine commandLine(usage);
    commandLine.Operand(name);
    commandLine.Option("track", "NAME", "the track", options.track);
    commandLine.Option("car", "NAME", "the car", options.car);
    commandLine.Option("name", "NAME", "the view template, or an ability for every car to keep using",
                       options.name);
    commandLine.Option("language", "ID", "en or es; otherwise the device's", options.language);
    commandLine.Option("quality", "TIER", "0 to 4; otherwise the device's", quality);
    commandLine.Option("size", "WxH", "of the window, in pixels", size);
    commandLine.Option("screenshot", "FILE", "runs on a virtual clock without a display, and saves a PNG",
                       screenshot);
    commandLine.Option("at", "SECONDS", "when to take the screenshot", screenshotSeconds);
    commandLine.Option("out", "DIR", "where screens puts its pictures", out);
    if (!commandLine.Parse(arguments)) return 0;
    // Handled before FindScene, which would throw on this word as it is not in the table. The
    // track, car, screenshot and at options play no part here.
    if (name == "screens") {
        if (!out) throw std::invalid_argument("screens needs -out DIR");
        Log::SetConsoleLevel(LogLevel::Warning);
        DrawScreenGallery(*out, size, quality, options.language, options.name);
        return 0;
    }
    // Looked up before the world and the window exist, so a misspelt name ends the run without
    // opening anything.
    const Scene& scene = FindScene(name);

    Log::SetConsoleLevel(LogLevel::Warning);
    World world;
    // The last value makes the window offscreen when a screenshot is wanted, so that no display is
    // needed.
    Window window({fmt::format("Velkor: {}", name), size.width, size.height, screenshot.has_value()});
    StartRenderQuality(quality);
    // A screenshot run opens no sound device and provides no sound engine.
    if (!screenshot) world.Provide(std::make_shared<SoundEngine>(SoundDevice::Open()));
    scene.build(options);
    if (screenshot) {
        SaveScreenshot(window, *screenshot, screenshotSeconds);
    } else {
        // The subscription is kept in a variable that lasts until Run has returned, since Escape
        // must be looked for at the end of every frame. A screenshot run goes without it, as it
        // ends after a set number of frames.
        const Subscription escape = world.On(Phase::EndOfFrame).Subscribe([&world] {
            if (Service<Input>().WasPressed(Key::Escape)) world.Quit();
        });
        window.Run();
    }
    return world.ExitCode();
}

}  // namespace
}  // namespace velkor::sandbox

int main(int argc, char** argv) {
    return velkor::RunProgram(argc, argv, velkor::sandbox::Main);
}
