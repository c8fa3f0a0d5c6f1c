/*
 * Builds two plain scenes for checking services by hand. The metagame scene puts a component under
 * the canvas root and gives it a page of buttons, each calling one of its methods; the store scene
 * only adds its test component and lets the log speak. Both begin with a camera that shows no sky.
 */
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/world.h"
#include "programs/sandbox/metagame_check/metagame_initializer_test.h"
#include "programs/sandbox/sandbox_scenes.h"
#include "programs/sandbox/store_check/store_test.h"
#include "ui/theme/theme.h"

namespace velkor::sandbox {
namespace {

using namespace theme;

constexpr float ButtonPixels = 100.0f;
constexpr float UnitsPerPixel = 1.5f;  ///< of the canvas, in a window of the usual size

void AddEmptyCamera() {
    SceneObject::Create("Camera").AddComponent<Camera>().showsSky = false;
}

/// `corner` is in pixels from the top left.
Node SquareButton(std::string text, Vector2 corner, std::function<void()> action) {
    // 100 pixels at 1.5 units each make a side of 150 canvas units.
    constexpr float Side = ButtonPixels * UnitsPerPixel;
    return Layers(Block(Colors::Raised).Outlined(Colors::Muted, 2),
                  Caption().Centered().Showing(std::move(text)))
        .Width(Side)
        .Height(Side)
        .At(Anchor::TopLeft, Vector2(corner.x, -corner.y) * UnitsPerPixel)
        .OnClick(std::move(action));
}

}  // namespace

void MetagameScene(const Options&) {
    AddEmptyCamera();
    auto& check = SceneObject::Create("Check", &Service<Canvas>().Root().Owner())
                      .AddComponent<metagame_check::MetagameInitializerTest>();
    // `check` is itself a reference, so the captures refer to the component, not to a local of
    // this function, and stay valid after it returns.
    Page(check, SquareButton("Connect", {10, 10}, [&check] { check.Connect(); }),
         SquareButton("Connect Offline", {10, 100}, [&check] { check.ConnectOffline(); }),
         SquareButton("Request queue", {10, 200}, [&check] { check.RequestQueue(); }),
         SquareButton("Request queue no response", {10, 400}, [&check] { check.RequestQueueNoResponse(); }),
         SquareButton("Request off queue", {10, 500}, [&check] { check.RequestOffQueue(); }),
         SquareButton("Disconnect", {200, 10}, [&check] { check.Disconnect(); }));
}

void StoreScene(const Options&) {
    AddEmptyCamera();
    // Set before the test component is added, so that its informational messages are not missed on
    // the console.
    Log::SetConsoleLevel(LogLevel::Info);
    SceneObject::Create("Check").AddComponent<store_check::StoreTest>();
}

}  // namespace velkor::sandbox
