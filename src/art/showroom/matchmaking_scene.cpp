/*
 * Builds the matchmaking scene: a light, a turned pivot for the car, and a camera with a painted
 * backdrop as its child. The camera and the backdrop share one layer, which the controller also
 * gives to the car. The controller is added last because it takes the camera, the backdrop and the
 * pivot.
 */
#include "art/kit/painter.h"
#include "art/showroom/matchmaking_camera_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "art/showroom/stage.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"
#include "ui/theme/tokens.h"

namespace velkor::showroom {
namespace {

using namespace theme;

/// Leaning streaks of speed on a glow, for when the screen brings no picture of its own.
TexturePtr PaintBackground() {
    constexpr float Width = 640.0f, Height = 360.0f, Slant = 64.0f;
    Painter painter(static_cast<int>(Width), static_cast<int>(Height));
    painter.Wash([](Vector2 uv) { return Lerp(Color::Hex(0x1668B8), Color::Hex(0x2C4A80), uv.y); });
    // The fixed seed paints the same streaks each time.
    Random random(7);
    // Starts one slant to the left, so the first streak's upper corner is at the picture's edge.
    // Steps begin at 40 and widths reach 48, so neighbours can overlap and look denser there.
    for (float x = -Slant; x < Width; x += random.Range(40.0f, 90.0f)) {
        const float width = random.Range(6.0f, 48.0f);
        const Vector2 corners[] = {
            {x + Slant, 0.0f}, {x + Slant + width, 0.0f}, {x + width, Height}, {x, Height}};
        painter.Polygon(corners, Colors::Accent.WithAlpha(random.Range(0.08f, 0.25f)));
    }
    return painter.Build({Filter::Linear});
}

MeshDrawable& AddBackground(Camera& camera) {
    const auto material =
        std::make_shared<Material>(Shader{.name = "vignette", .queue = queues::Sky, .castsShadows = false});
    material->Set("_BaseMap", PaintBackground());
    material->Set("_EdgeColor", Colors::Ink.WithAlpha(0.85f));
    // One unit wide and high about its centre, because the controller uses the view's width and
    // height directly as its scale.
    const MeshPtr square =
        MeshBuilder().Quad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}).Build();
    MeshDrawable& background = CreateMeshObject("Background", &camera.Owner(), square, material);
    background.Owner().SetLayer(MatchmakingCameraController::UI3DLayer);
    return background;
}

}  // namespace

void BuildMatchmakingScene() {
    AddStudioLight();
    SceneObject& pivot = SceneObject::Create("Car pivot");
    pivot.GetTransform().SetEulerAngles({0.0f, 230.0f, 0.0f});
    Camera& camera =
        AddCamera(MatchmakingCameraController::CameraTag, {0.0f, 2.2f, -10.0f}, {9.0f, 0.0f, 0.0f}, 28.0f);
    // Bit 8 alone, a mask of 256: an object left on another layer does not appear in this camera.
    camera.layerMask = 1u << MatchmakingCameraController::UI3DLayer;
    camera.Owner().AddComponent<MatchmakingCameraController>(camera, AddBackground(camera), pivot);
}

}  // namespace velkor::showroom
