/*
 * Builds the scene that reveals one car on a turntable, and starts the reveal at once. The set,
 * the turntable pivot and the ring of sparks share PlatformHeight, so they stay level with each
 * other. A tween sequence turns the pivot while the camera draws back; when it ends, it sets off
 * the sparks and then tells the CarPresentationConfig that the animation is over.
 */
#include "art/showroom/showroom_scenes.h"
#include "art/showroom/stage.h"
#include "engine/animation/motions.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "graphics/showroom/car_presentation.h"
#include "ui/theme/tokens.h"

namespace velkor::showroom {
namespace {

using namespace theme;

constexpr float PlatformHeight = 0.2f;  // m
constexpr float RevealSeconds = 2.6f;
constexpr float RestAngle = 222.0f;   // degrees
// The pivot starts at 222 + 300 = 522 degrees, which is the same as 162, and is turned back by
// 300, so it comes to rest at RestAngle.
constexpr float RevealTurn = 300.0f;  // degrees
constexpr Vector3 CloseEye{0.0f, 0.8f, -4.6f};
constexpr Vector3 FinalEye{0.0f, 1.7f, -9.4f};

void BuildSet() {
    Stage stage({7.0f, Color::Hex(0x2A2466), Color::Hex(0x3A3C70)});
    stage.Wash({0.0f, 1.2f}, {7.5f, 4.5f}, Colors::HardCurrency.WithAlpha(0.4f));
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 7; ++i) {
            const auto step = static_cast<float>(i);
            stage.LightBar(side * (3.6f + 1.2f * step) - 0.3f, 0.4f, 1.8f + 0.55f * step,
                           i % 3 == 2 ? Colors::Accent : Colors::HardCurrency);
        }
        stage.Shaft({side * 5.0f, 7.0f, 3.2f}, {side * 0.5f, 0.0f, 3.2f}, 2.6f,
                    Colors::Text.WithAlpha(0.45f));
    }
    stage.Platform({}, 3.1f, PlatformHeight, Colors::SoftCurrency);
    stage.Pool(Vector3::Up * PlatformHeight, {3.2f, 3.2f}, Color::White.WithAlpha(0.4f));
    stage.Build();
}

}  // namespace

void BuildCarPresentationScene() {
    BuildSet();
    Camera& camera = AddCamera(GarageCameraTag, CloseEye, {5.5f, 0.0f, 0.0f}, 30.0f);
    SceneObject& spawn = SceneObject::Create("Presentation");
    spawn.SetTag(CarPresentationConfig::Tag);
    SceneObject& pivot = spawn.CreateChild("Turntable");
    pivot.GetTransform().SetPose(Vector3::Up * PlatformHeight,
                                 Quaternion::Euler({0.0f, RestAngle + RevealTurn, 0.0f}));
    auto& config = spawn.AddComponent<CarPresentationConfig>(
        camera.Owner().AddComponent<CarPresentationCamera>(), pivot);
    const Ref<ParticleEmitter> sparks = AddSparkFountain(Vector3::Up * PlatformHeight, Colors::SoftCurrency);

    // Both tweens last RevealSeconds and so end together. The callback keeps a plain reference to
    // config, which must still exist when the sequence completes.
    Tween::Sequence(config)
        .Append(
            RotateBy(pivot.GetTransform(), {0.0f, -RevealTurn, 0.0f}, RevealSeconds).SetEase(Ease::InOutSine))
        .Join(MoveTo(PositionOf(camera.GetTransform()), FinalEye, RevealSeconds).SetEase(Ease::InCubic))
        .OnComplete([&config, sparks] {
            sparks->Play();
            config.AnimationFinished();
        });
}

}  // namespace velkor::showroom
