/*
 * Checks that what is seen and heard of a car follows the car's state. The first fixture gives
 * each test one car and the game's cameras, sets speeds by hand and reads the visual's values
 * after a few frames. The second draws a real picture and judges it by the colour at one point on
 * the door, before and after a change. The last test runs a whole race of bots and compares each
 * model's place with its car's.
 */
#include "graphics/car/car_visual.h"

#include <gtest/gtest.h>

#include "art/cars/car_art.h"
#include "art/kit/painter.h"
#include "art/race/client_race_scene.h"
#include "car/car_factory.h"
#include "car/physics/car_logic.h"
#include "car/physics/layer_assigner.h"
#include "car/presentation/photo_finish_car.h"
#include "data/config_database.h"
#include "engine/physics/box_collider.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "graphics/cameras/game_camera_controller.h"
#include "graphics/car/car_engine_simulation.h"
#include "graphics/car/car_ghost_visual.h"
#include "graphics/car/car_vfx_info.h"
#include "graphics/car/visual_suspension.h"
#include "race/offline/bot_race.h"
#include "tests/data/catalogue.h"
#include "tests/engine/render/picture_test_base.h"

namespace velkor {
namespace {

// Every visual from AddVisual is tied to the same car, so a test that needs visuals in different
// places moves their transforms itself.
class CarVisualTest : public WorldTest {
protected:
    CarVisual& AddVisual(bool localPlayer = false) {
        RegisterCarArt();
        // The art is registered first, since the template is looked up by name here.
        auto& visual = Service<Templates>().Instantiate<CarVisual>("hatch");
        visual.Init(car, {}, localPlayer, cameras, TrackProbes(), {});
        return visual;
    }

    static CarInfo Info() {
        CarInfo info = CarFactory::GetMockCarInfo();
        // A round top speed that the speeds below are measured against: 48 is 96% of it, and 55
        // lies beyond it.
        info.topSpeed = 50.0f;
        return info;
    }

    void SetSpeed(float speed) {
        // Sets the velocity and the forward speed together, so they agree whichever of them a
        // visual reads.
        car.Rb().velocity = Vector3::Forward * speed;
        car.Rb().forwardSpeed = speed;
    }

    ICar& car = CarFactory().CreateICar({.info = Info()}, {});
    GameCameraController& cameras = GameCameraController::Create();
};

TEST_F(CarVisualTest, TheEngineFollowsTheSpeedAndGlidesAfterAShift) {
    auto& engine = SceneObject::Create("Engine").AddComponent<CarEngineSimulation>(
        std::vector(6, CarEngineSimulation::GearRpmLimits{2000, 7000}));
    int upshifts = 0;
    // Connected before Init, so that no shift is missed. The count of 1 expected below covers
    // everything from here through the second speed.
    engine.ShiftGearUp.Connect([&] { ++upshifts; });
    engine.Init(car);
    SetSpeed(28.73f);
    Step(1);
    EXPECT_EQ(engine.Gear(), 3);
    // 4500 is the middle of the gear's range, (2000 + 7000) / 2.
    EXPECT_NEAR(engine.Rpm(), 4500, 5);

    // Just past a shift, the new gear belongs near the bottom of its range. The engine must still
    // be on its way down after 0.2 s, at about 3300, and have settled by 0.6 s, at about 2020.
    SetSpeed(33.1f);
    Run(0.2f);
    EXPECT_NEAR(engine.Rpm(), 3300, 200);
    Run(0.4f);
    EXPECT_NEAR(engine.Rpm(), 2020, 20);
    EXPECT_EQ(upshifts, 1);

    // Above the top speed the gear stays at the last of the six.
    SetSpeed(55.0f);
    Step(1);
    EXPECT_EQ(engine.Gear(), 6);
}

TEST_F(CarVisualTest, AirTimeIsTheSameAtAnyFrameRate) {
    float airTime = 0.0f;
    AddVisual().EventGrounded.Connect([&](float seconds) { airTime = seconds; });
    // With no road in the world yet, 100 frames of 0.005 s make up the 0.5 s of air time expected
    // at the landing.
    for (int frame = 0; frame < 100; ++frame) world.Tick(0.005);

    SceneObject& road = SceneObject::Create("Road");
    road.SetLayer(ClientLayerAssigner().GetTrackLayer());
    road.AddComponent<BoxCollider>(Vector3{0.0f, -0.45f, 0.0f}, Vector3{20.0f, 1.0f, 20.0f});
    // The car's logic is stepped by hand to meet the new road; the frame after it lets the visual
    // notice and report the landing.
    car.LogicCache().Logic().Step(Time::FixedStep, {});
    Step();
    EXPECT_NEAR(airTime, 0.5f, 0.01f);
}

TEST_F(CarVisualTest, AWheelSpinsByItsTravelButNotInAFrameOfNoTime) {
    auto& wheel = SceneObject::Create("Wheel").AddComponent<VisualSuspension>();
    Step();
    wheel.GetTransform().SetPosition({0.0f, 0.0f, 0.4f});
    // 57.3 degrees is one radian, the turn of a wheel that rolls as far as its own radius, here
    // 0.4.
    EXPECT_NEAR(wheel.WheelData().spin, 57.3f, 0.01f);

    // In a frame of zero length the wheel moves another 0.4, and the spin must stay where it was.
    world.Tick(0.0);
    wheel.GetTransform().SetPosition({0.0f, 0.0f, 0.8f});
    EXPECT_NEAR(wheel.WheelData().spin, 57.3f, 0.01f);
}

TEST_F(CarVisualTest, NitroPlaysTheNextSpeedTierInItsOwnColours) {
    CarVisual& visual = AddVisual(true);
    const auto& tiers = visual.Owner().GetComponentInChildren<CarVFXInfo>()->speedVfxs;
    // A reference to the live setting, so each Evaluate below shows the colour of that moment,
    // while usual keeps a copy of the first.
    const Gradient& color = tiers[1]->SpeedLinesScreen().front()->settings.startColor;
    const Color usual = color.Evaluate(0.0f);

    // No speed has been set yet, so it is the nitro that must start this tier.
    visual.AffectedByNitro(true, *catalogue::Ability(AbilityKind::Nitro));
    Step(1);
    EXPECT_TRUE(tiers[1]->IsPlaying());
    EXPECT_NE(color.Evaluate(0.0f), usual);

    visual.AffectedByNitro(false, *catalogue::Ability(AbilityKind::Nitro));
    SetSpeed(48.0f);
    Step(1);
    EXPECT_EQ(color.Evaluate(0.0f), usual);

    // A look back and forward again must leave the speed lines running, with particles in the air
    // 0.2 s later.
    cameras.EventLookBackChanged(true);
    cameras.EventLookBackChanged(false);
    Run(0.2f);
    EXPECT_GT(tiers[1]->SpeedLinesScreen().front()->ParticleCount(), 0);
}

TEST_F(CarVisualTest, APhotoFinishHoldsShortOfTheLineAndNeverRollsBack) {
    CarVisual& visual = AddVisual();
    visual.SetPhotoFinishCar(std::make_shared<PhotoFinishCar>(Vector3::Zero, Vector3::Right * 30.0f));
    visual.StartPhotoFinishAnimation(5.0f);
    float last = 0.0f;
    for (int tenth = 1; tenth <= 110; ++tenth) {
        world.Tick(0.1);
        const float x = visual.GetTransform().Position().x;
        // Standing still is allowed while the car is held; only a step backwards fails.
        EXPECT_GE(x, last);
        if (tenth == 40) EXPECT_NEAR(x, 25.0f, 0.1f);
        last = x;
    }
    // The loop runs for 110 x 0.1 = 11 s, yet the car ends at 180, which is six seconds of travel
    // at 30.
    EXPECT_NEAR(last, 180.0f, 0.01f);
}

TEST_F(CarVisualTest, OnlyTheFirstThreeNearCarsSound) {
    CarVisualLODManager manager;
    manager.SetCamera(cameras.GetActiveCamera());
    std::vector<CarVisual*> visuals;
    for (ClientId id = 0; id < 5; ++id) manager.Add(id, *visuals.emplace_back(&AddVisual()));
    // Car 0 is moved away while the other four share one place, so the three sounds go to cars 1,
    // 2 and 3. Car 4 is near but comes too late for a sound, and is still kept in sync.
    visuals[0]->GetTransform().SetPosition(Vector3::Right * 20.0f);
    manager.Update();
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(visuals[id]->IsSoundEnabled(), id >= 1 && id <= 3) << id;
        EXPECT_EQ(visuals[id]->IsSyncEnabled(), id != 0) << id;
    }
    // An id can be added only once.
    EXPECT_THROW(manager.Add(1, *visuals[1]), std::invalid_argument);
}

TEST_F(CarVisualTest, AllThatTheCatalogueNamesExists) {
    const auto database = ConfigDatabase::BuiltIn();
    RegisterCarArt();
    for (const auto& model : database->Cars()) {
        EXPECT_NO_THROW(BuildCarModel(model->storeVisualName));
        EXPECT_TRUE(Service<Templates>().Has(model->localVisualName) &&
                    Service<Templates>().Has(model->remoteVisualName));
    }
    for (const auto& pattern : database->Patterns())
        EXPECT_TRUE(Service<Resources>().Load<Texture>(pattern->patternAlbedo));
    for (const auto& decal : database->Decals())
        EXPECT_TRUE(Service<Resources>().Load<Texture>(decal->decalAlbedo));
    catalogue::WalkStrings([](std::string_view key, const std::string& name) {
        // Only the values under these keys name templates, and an empty one names nothing to look
        // up.
        if (name.empty() || (key != "template" && !key.ends_with("Particles"))) return;
        EXPECT_TRUE(Service<Templates>().Has(name)) << key << ": " << name;
    });
}

class CarPictureTest : public PictureTest {
protected:
    /// With its door towards the camera.
    static constexpr CarPose SideOn{.position = {0.0f, -0.55f, 5.0f}, .yaw = 90.0f};
    // On the side that faces the camera, 5.0 - 4.15 = 0.85 in front of the car's centre.
    static constexpr Vector3 Door{0.0f, 0.0f, 4.15f};

    // Takes a new picture on each call, so the colour includes whatever has changed since the last
    // one.
    Color DoorColor() {
        Shoot();
        return ColorAt(Door);
    }
};

TEST_F(CarPictureTest, LooksChangeTheBodyAndComeOffAgain) {
    const CarModel model = BuildCarModel("hatch", {}, SideOn);
    const Color stock = DoorColor();
    EXPECT_GT(stock.r, stock.b + 0.2f);

    PaintData blue;
    blue.color = Color::Blue;
    model.customizer->Setup({.paint = &blue});
    const Color painted = DoorColor();
    EXPECT_GT(painted.b, painted.r + 0.2f);

    DecalData star;
    star.decalAlbedo = "decals/star";
    star.decalColor = Color::Green;
    // The paint is passed again beside the decal because Setup takes the whole look: an empty one,
    // below, brings back the stock colour.
    model.customizer->Setup({.decal = &star, .paint = &blue});
    EXPECT_GT(DoorColor().g, painted.g + 0.2f);

    model.customizer->Setup({});
    EXPECT_EQ(DoorColor(), stock);
}

TEST_F(CarPictureTest, TheBodyMirrorsTheTracksProbesOnlyWhereTheQualityWantsReflections) {
    const CarModel model = BuildCarModel("hatch", {}, SideOn);
    PaintData chrome;
    chrome.color = Color::White;
    chrome.metallic = 1.0f;
    model.customizer->Setup({.paint = &chrome});
    model.body->OwnMaterial().keywords.Set("_PROBES");
    const TexturePtr green = PaintCube(4, [](Vector3) { return Color::Green; });
    PropertyBlock& probes = model.body->EditProperties();
    // Both probes get the same green, so the blend between them cannot affect the result.
    probes.Set("_ReflectionProbe0", green);
    probes.Set("_ReflectionProbe1", green);
    probes.Set("_ReflectionProbeFactor", 0.0f);

    // The material's own keyword stays set for both pictures; only the scene's switch differs
    // between them.
    Keywords& keywords = Service<RenderScene>().keywords;
    keywords.Set("_REFLECTION", true);
    const Color mirrored = DoorColor();
    keywords.Set("_REFLECTION", false);
    const Color plain = DoorColor();
    // Green less blue measures the tint and not the brightness, and the white paint adds no tint
    // of its own.
    EXPECT_GT(mirrored.g - mirrored.b, plain.g - plain.b + 0.1f);
}

TEST_F(CarPictureTest, AGhostShowsWhatIsBehindIt) {
    RegisterCarArt();
    auto& ghost = Service<Templates>().Instantiate<CarGhostVisual>("hatch");
    ghost.GetTransform().SetPose(SideOn.position, Quaternion::Euler(0.0f, SideOn.yaw, 0.0f));
    ghost.FillRendererList();
    // Set before the solid picture, so that both solid shots have the same background and can be
    // compared exactly.
    camera.background = Color::Green;
    const Color solid = DoorColor();

    ghost.StartGhostMode();
    ghost.SetAlpha(0.5f, 0.5f);
    EXPECT_GT(DoorColor().g, 0.5f);
    ghost.StopGhostMode();
    EXPECT_EQ(DoorColor(), solid);
}

TEST_F(CarPictureTest, AWatchedRaceKeepsItsModelsOnTheirCars) {
    const auto database = ConfigDatabase::BuiltIn();
    BotRaceSettings settings{.track = catalogue::Track("seaview")};
    // One deck for each car in the catalogue, so that every model is driven.
    for (const auto& model : database->Cars()) settings.decks.push_back(BotRace::Deck(*database, model->id));
    settings.client.scene = std::make_shared<ClientRaceScene>();
    BotRace race(*database, settings);
    race.Run(30.0f);
    Shoot();

    const auto visuals = race.Controller().Owner().GetComponentsInChildren<CarVisual>();
    // The loop below walks visuals and cars side by side, so it relies on equal counts and on the
    // same order in both.
    ASSERT_EQ(visuals.size(), settings.decks.size());
    auto visual = visuals.begin();
    for (const auto& [id, car] : race.Controller().AllCars()) {
        // A car that never moved would let a model that does not follow pass the distance check.
        EXPECT_GT(car->Velocity().Length(), 0.0f);
        EXPECT_LT(Distance((*visual++)->GetTransform().Position(), car->Body().GroundPosition()), 2.0f);
    }
}

}  // namespace
}  // namespace velkor
