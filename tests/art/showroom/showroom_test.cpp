/*
 * Builds the showroom scenes without a race and checks what a player would see: where the car
 * lands on the screen, when frames are drawn, how the turntable answers a drag and which pictures
 * the catalogue gets. Tests spawn a scene, find its controller by type, then step simulated time
 * and read back camera, angle or pixels. The turntable tests depend on timing, since it ignores
 * drags at first and needs time to settle after one. The picture tests keep what they have already
 * seen and look each new picture up in it, so a duplicate fails.
 */
#include "art/pictures/catalogue_pictures.h"
#include "art/showroom/garage_car_visual_controller.h"
#include "art/showroom/matchmaking_camera_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/window/window.h"
#include "graphics/showroom/car_presentation.h"
#include "graphics/showroom/draggable_rotator.h"
#include "tests/ui/ui_test_base.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

// Fixes the screen at 1280 by 720, the size from which the pixel positions expected below are
// worked out.
class ShowroomTest : public UITest {
public:
    ShowroomTest() { Service<Screen>().Resize(1280, 720); }

    template <class T>
    static T& The() {
        // The result is dereferenced unchecked, so a scene holding a T must have been built before
        // the call.
        return *SceneObject::FindComponent<T>();
    }

    static Bounds OnScreen(const MeshesAggregatedBounds& bounds) {
        Bounds box;
        // Turning the box can make any corner the outermost one, so each is projected and the
        // screen box grows to include it.
        for (const Vector3 corner : bounds.GetWorldPoints()) box.Include(The<Camera>().WorldToScreen(corner));
        return box;
    }

    const std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    const CarData& firstCar = *database->Cars()[0];
};

TEST_F(ShowroomTest, TheBoxOfAScaledAndTurnedCarIsScaledOnce) {
    SceneObject& car = SpawnDisplayCar(firstCar, SceneObject::Create("Pivot"));
    auto& bounds = MeshesAggregatedBounds::Of(car);
    // Moving or turning the car leaves the distance between two of its box's corners unchanged, so
    // only the scale can alter it. A scale of 2 applied twice would give 4 times the plain length.
    const auto diagonal = [&] { return (bounds.GetWorldPoints()[0] - bounds.GetWorldPoints()[6]).Length(); };
    const float plain = diagonal();
    car.GetTransform().SetLocalScale(Vector3::One * 2.0f);
    car.GetTransform().SetPose({5.0f, 1.0f, 0.0f}, Quaternion::Euler({0.0f, 40.0f, 0.0f}));
    bounds.CacheBoundsInLocalSpace();
    EXPECT_NEAR(diagonal(), 2.0f * plain, 1e-3f);
}

TEST_F(ShowroomTest, MatchmakingFitsTheCarIntoAnOffCentreRectangleAndCoversTheScreen) {
    showroom::BuildMatchmakingScene();
    UIRect& room = theme::Area().Anchors({0.05f, 0.1f}, {0.45f, 0.7f}).Build(Service<Canvas>().Root());
    The<MatchmakingCameraController>().InstantiateCar(firstCar, {});
    The<MatchmakingCameraController>().SetCamera(room, {});

    const Bounds car = OnScreen(The<MeshesAggregatedBounds>());
    // The room spans 0.05 to 0.45 of the width, so the car has to reach from pixel 64 to pixel
    // 576. Its middle belongs at (0.1 + 0.7) / 2 = 0.4 of the height, which is pixel 288.
    EXPECT_NEAR(car.min.x, 0.05f * 1280, 1.0f);
    EXPECT_NEAR(car.max.x, 0.45f * 1280, 1.0f);
    EXPECT_NEAR(car.Center().y, 0.4f * 720, 1.0f);
    // The background's local corner (0.5, 0.5) has to meet the far corner of the screen, even
    // though the camera is framed for a rectangle off its centre.
    const Vector3 corner = The<Camera>().WorldToScreen(
        SceneObject::Find("Background")->GetTransform().TransformPoint({0.5f, 0.5f, 0.0f}));
    EXPECT_NEAR(corner.x, 1280.0f, 1.0f);
    EXPECT_NEAR(corner.y, 720.0f, 1.0f);

    // A picture that the screen names replaces the scene's own.
    MeshDrawable& background = *SceneObject::Find("Background")->GetComponent<MeshDrawable>();
    const TexturePtr own = background.OwnMaterial().GetTexture("_BaseMap");
    The<MatchmakingCameraController>().SetCamera(room, "icons/coin");
    const TexturePtr named = background.OwnMaterial().GetTexture("_BaseMap");
    ASSERT_TRUE(named);
    EXPECT_NE(named, own);
    EXPECT_EQ(std::max(named->Width(), named->Height()), 1024);
}

TEST_F(ShowroomTest, TheGarageReplacesItsCarOnlyForAnotherAndKeepsItInEveryFraming) {
    showroom::BuildGarageScene();
    auto& garage = The<GarageCarVisualController>();
    garage.SetCarVisual(firstCar, {});
    // A Ref reads as false once its component is destroyed. That is how this test tells a car that
    // was kept from one that was replaced.
    const Ref<MeshesAggregatedBounds> first = The<MeshesAggregatedBounds>();
    const PaintData& paint = *database->Paints()[3];
    garage.SetCarVisual(firstCar, {.paint = &paint});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->drawables[0]->materials[0]->GetColor("_BaseColor"), paint.color);
    // After an explicit destroy the same car must be built anew. Comparing only the car data with
    // the last one shown would leave the garage empty here.
    garage.DestroyCarVisualInstance();
    garage.SetCarVisual(firstCar, {});
    const Ref<MeshesAggregatedBounds> second = SceneObject::FindComponent<MeshesAggregatedBounds>();
    ASSERT_TRUE(second);
    garage.SetCarVisual(*database->Cars()[4], {});
    EXPECT_FALSE(second);

    const Bounds screen{{0.0f, 0.0f, 0.0f}, {1280.0f, 720.0f, 100.0f}};
    // Setup comes last so that each call asks for a framing other than the one before it, and so
    // has to move the camera by more than 0.3.
    for (const auto frame :
         {&GarageCarVisualController::SetupUpgrade, &GarageCarVisualController::SetupCustomization,
          &GarageCarVisualController::Setup}) {
        const Vector3 before = The<Camera>().GetTransform().Position();
        (garage.*frame)();
        // The camera glides to its framing, so the car is measured only after 1.5 seconds.
        Run(1.5);
        EXPECT_GT((The<Camera>().GetTransform().Position() - before).Length(), 0.3f);
        const Bounds car = OnScreen(The<MeshesAggregatedBounds>());
        EXPECT_TRUE(screen.Contains(car.min) && screen.Contains(car.max));
    }
}

TEST_F(ShowroomTest, TheGarageIsDrawnOnlyWhileItsTurntableTurnsAndItSettlesStillAtItsPose) {
    Window window({.width = 320, .height = 180, .offscreen = true});
    showroom::BuildGarageScene();
    The<GarageCarVisualController>().SetCarVisual(firstCar, {});
    auto& turntable = The<DraggableRotator>();
    // Frames as uneven as the wall clock makes them, which an easing may never quite end on.
    const auto drawn = [&](int frames) {
        const int64_t before = window.FramesShown();
        // One frame in three is the longer one, which averages about 0.0166 seconds. 300 frames
        // are therefore close to 5 seconds.
        for (int frame = 0; frame < frames; ++frame) world.Tick(frame % 3 == 0 ? 0.0171 : 0.0163);
        return window.FramesShown() - before;
    };
    drawn(300);  // the camera's glide to its framing is over
    const float pose = turntable.Angle();
    EXPECT_EQ(drawn(10), 0) << "nothing turns by itself";

    const int64_t before = window.FramesShown();
    ui.Drag({280.0f, 90.0f}, {80.0f, 90.0f});
    EXPECT_GE(window.FramesShown() - before, 10) << "a drag turns it";
    // The remainder brings the difference into -180 to 180 degrees, so a turn from 355 to 5 counts
    // as 10 and not as 350.
    EXPECT_GT(std::abs(std::remainder(turntable.Angle() - pose, 360.0f)), 10.0f);
    EXPECT_EQ(drawn(30), 30) << "and it runs on, and back";
    drawn(240);
    // The equality is exact on purpose. An easing that only came ever closer to the pose would
    // keep changing the angle, and frames would go on being drawn.
    EXPECT_EQ(turntable.Angle(), pose);
    EXPECT_EQ(drawn(10), 0) << "still again, at its pose";
    The<GarageCarVisualController>().PlayLevelUpParticle();
    EXPECT_EQ(drawn(30), 30) << "the level-up sparks fly about the still car";
}

TEST_F(ShowroomTest, TheTurntableFollowsOnlyDragsThatBeginOffTheInterface) {
    // This area covers the left half of the screen, x from 0 to 640. A drag from 400 therefore
    // begins on the interface and one from 900 begins off it.
    theme::Area().Anchors({0.0f, 0.0f}, {0.5f, 1.0f}).CatchesPointer().Build(Service<Canvas>().Root());
    auto& turntable =
        SceneObject::Create("Turntable")
            .AddComponent<DraggableRotator>(DraggableRotator::Settings{.sensitivity = 50.0f,
                                                                       .dragSmooth = 10.0f,
                                                                       .resetAngleIntensity = 25.0f,
                                                                       .resetAngleDamp = 10.0f});
    const Vector2 onInterface{400.0f, 300.0f}, onScene{900.0f, 300.0f};
    // This drag begins off the interface, so only the turntable's initial pause can make it go
    // unheeded.
    ui.Drag(onScene, onInterface);
    EXPECT_EQ(turntable.Angle(), 0.0f) << "it takes no drags at first";
    Run(0.5);
    // Ending over the scene is not enough: the place where the drag begins decides.
    ui.Drag(onInterface, onScene);
    EXPECT_EQ(turntable.Angle(), 0.0f);
    Step();
    ui.Drag(onScene, onInterface);
    EXPECT_GT(turntable.Angle(), 10.0f);
    Run(3.0);
    EXPECT_NEAR(turntable.Angle(), 0.0f, 0.1f);
}

TEST_F(ShowroomTest, TheSameDragTurnsTheTurntableAlikeAtAnyFrameRateWithoutAJerk) {
    // These settings return the turntable to a speed and not to an angle: left alone, it keeps
    // turning at -6 degrees a second.
    const DraggableRotator::Settings spinning{
        .sensitivity = 160.0f, .dragSmooth = 12.0f, .resetSpeedIntensity = 2.5f, .targetSpeed = -6.0f};
    struct Turn {
        float atRelease, settled;
    };
    // Times are whole sixths of a second, which every rate here steps through exactly.
    const auto turn = [&](double rate) {
        // The frame length is set before the turntable exists, so its whole life is stepped at the
        // one rate. The wait of 4/6 of a second is then 20 frames at 30, 40 at 60 and 96 at 144.
        frameSeconds = 1.0 / rate;
        auto& turntable = SceneObject::Create("Turntable").AddComponent<DraggableRotator>(spinning);
        Run(4.0 / 6.0);  // past the first half second, which takes no drags
        const float start = turntable.Angle();
        // By now the turntable is taken to turn at its target speed, so the first frame's change
        // is measured from there and not from zero.
        float unwrapped = start, before = start, speed = spinning.targetSpeed;
        const auto frame = [&] {
            Step();
            // The angle wraps, so each frame's move is taken as the shortest way round: from 359
            // to 1 is 2 degrees. Adding up these moves gives a total that can pass 360.
            const float moved = std::remainder(turntable.Angle() - before, 360.0f);
            const float nextSpeed = moved / static_cast<float>(frameSeconds);
            // An ease: each frame closes at most its share of the gap to the fastest the drag asks.
            EXPECT_LE(std::abs(nextSpeed - speed), 200.0f * spinning.dragSmooth * frameSeconds)
                << rate << " frames a second";
            speed = nextSpeed;
            unwrapped += moved;
            before = turntable.Angle();
        };
        auto& input = Service<Input>();
        const Vector2 from{500.0f, 300.0f};
        input.BeginTouch(Input::MouseFinger, from);
        frame();
        const int frames = static_cast<int>(std::lround(0.5 * rate));
        for (int i = 1; i <= frames; ++i) {
            // 600 pixels a second to the left
            const Vector2 at = from - Vector2{300.0f * static_cast<float>(i) / frames, 0.0f};
            input.MoveTouch(Input::MouseFinger, at);
            // The finger lifts in the same frame as its last move, before that frame is stepped.
            // The angle at release thus covers the whole half second of dragging at each rate.
            if (i == frames) input.EndTouch(Input::MouseFinger, at);
            frame();
        }
        const float atRelease = unwrapped - start;
        for (int i = 0; i < static_cast<int>(std::lround(1.5 * rate)); ++i) frame();
        // Removed before the next rate is tried, so that no earlier turntable is left to take part
        // in its drag.
        turntable.Owner().Destroy();
        return Turn{atRelease, unwrapped - start};
    };
    const Turn at60 = turn(60.0);
    EXPECT_GT(at60.atRelease, 50.0f) << "a drag to the left turns it the other way";
    EXPECT_GT(at60.settled, at60.atRelease + 20.0f) << "and it runs on once let go";
    for (const double rate : {30.0, 144.0}) {
        const Turn other = turn(rate);
        EXPECT_NEAR(other.atRelease, at60.atRelease, 0.5f) << rate << " frames a second";
        EXPECT_NEAR(other.settled, at60.settled, 0.5f) << rate << " frames a second";
    }
}

TEST_F(ShowroomTest, ThePresentationEndsOnceAndItsShakeSettles) {
    showroom::BuildCarPresentationScene();
    std::vector<Vector3> endings;
    const Transform& eye = The<Camera>().GetTransform();
    // The eye's place is stored at each firing, so the list holds both how often the event came
    // and where the camera was.
    The<CarPresentationConfig>().EventAnimationFinished.Connect([&] { endings.push_back(eye.Position()); });
    RunUntil([&] { return !endings.empty(); });
    Run(0.2);
    ASSERT_FALSE(endings.empty());
    // Shortly after the end the camera must still be off its place. Without this check, a shake
    // that never began would pass as one that settled.
    EXPECT_NE(eye.Position(), endings[0]);
    Run(4.0);
    // A single expected element checks two things at once: the event fired exactly once, and the
    // camera came back exactly to where it was then.
    EXPECT_THAT(endings, testing::ElementsAre(eye.Position()));
}

TEST_F(ShowroomTest, EveryCarAndTrackOfTheCatalogueHasAPictureOfItsOwn) {
    RegisterCataloguePictures();
    std::vector<std::vector<Pixel>> seen;
    const auto check = [&](const std::string& sprite, const Image& picture) {
        EXPECT_NE(Service<Sprites>().Find(sprite), nullptr) << sprite;
        // The middle of a 64 by 36 picture must be opaque, which an empty picture would fail.
        EXPECT_EQ(picture.At(32, 18).a, 255) << sprite;
        EXPECT_EQ(std::ranges::count(seen, picture.pixels), 0) << sprite;
        seen.push_back(picture.pixels);
    };
    for (const auto& car : database->Cars())
        check(car->icon, PaintCarPortrait(car->storeVisualName, {}, 64, 36));
    for (const auto& track : database->Tracks())
        check(track->thumbnail, PaintTrackPostcard(track->sceneName, 64, 36));
    // A name that climbs out of its folder must find no sprite.
    EXPECT_EQ(Service<Sprites>().Find("cars/../none"), nullptr);
}

// A rival's card shows the car as it races: each look that it wears changes its picture.
TEST_F(ShowroomTest, ACarsPictureWearsItsPaintItsPatternAndItsDecal) {
    RegisterCataloguePictures();
    CarItem car(database->Cars()[0], nullptr, nullptr, nullptr, {}, *database->GetGameData().config);
    EXPECT_EQ(CarPicture(car), firstCar.icon) << "a car in none of its looks is the catalogue's picture";
    const auto picture = [&] {
        const Sprite* sprite = Service<Sprites>().Find(CarPicture(car));
        EXPECT_NE(sprite, nullptr) << CarPicture(car);
        // A missing sprite or texture gives an empty list of bytes, so the test reports a failure
        // and does not read through null.
        const auto texture = sprite ? sprite->ToTexture(160) : nullptr;
        return texture ? std::vector<std::byte>(texture->Texels().begin(), texture->Texels().end())
                       : std::vector<std::byte>();
    };
    std::vector<std::vector<std::byte>> seen{picture()};
    const auto wear = [&](auto& look, const auto& list) {
        // Looks pile up: the pattern is put on over the paint, and the decal over both. Each list
        // needs at least two entries, as the second is the one worn.
        look = list[1];
        const std::vector<std::byte> dressed = picture();
        EXPECT_EQ(std::ranges::count(seen, dressed), 0) << CarPicture(car);
        seen.push_back(dressed);
    };
    wear(car.activePaint, database->Paints());
    wear(car.activePattern, database->Patterns());
    wear(car.activeDecal, database->Decals());
}

}  // namespace
}  // namespace velkor
