/*
 * Drives cars over flat ground, walls, a track and a mesh with two surfaces, and compares speeds,
 * positions and forces with numbers that can be worked out by hand. Many tests add cars through
 * the fixture, set a velocity or an input, run the world and read the body; others call the
 * physics classes directly. The mock car's top speed of 38 and half length of 2.1 recur in the
 * expected values. Speeds are signed, and negative means reverse.
 */
#include "car/physics/car_engine_dynamics.h"
#include "car/physics/car_logic.h"
#include "car/physics/suspension.h"
#include "car/slip_streaming.h"
#include "car/state/user_input.h"
#include "data/race/physics_modifier_data.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "tests/car/car_test_base.h"

namespace velkor {
namespace {

class CarPhysics : public CarTest {
public:
    CarPhysics() { AddFloor(); }
};

TEST(RigidBodyTest, HasTheInertiaOfASolidBox) {
    const RigidBody rb({}, {}, 1200, {2, 1.5f, 4.5f});
    // Each axis gets mass / 12 times the sum of the squares of the other two sides: about x, 1200
    // / 12 * (1.5² + 4.5²) = 2250, or 2.25 after the division. Multiplying by One gives the row
    // sums, which equal the diagonal when the rest is zero.
    EXPECT_TRUE(Approximately(rb.inertiaMatrix.Mult(Vector3::One) / 1000, Vector3{2.25f, 2.425f, 0.625f}));
    const Matrix3x3 skewed{2, 1, 0, -1, 3, 2, 4, 0, 1};
    EXPECT_TRUE(Approximately(skewed.Inverse().Mult(skewed.Mult({1, 2, 3})), Vector3{1, 2, 3}));
}

TEST(Matrix3x3Test, PlaneTransformsMoveAPointAsTheirNamesSay) {
    struct Case {
        Matrix3x3 transform;
        Vector3 moved;  // where (2, 3) goes
    };
    const float quarter = std::acos(0.0f);
    // ShearX adds half of x to y, 3 + 1 = 4, and ShearY half of y to x, 2 + 1.5 = 3.5.
    // WorldTransform takes both axes and the origin: 2 * (0, 1) + 3 * (-1, 0) + (10, 20) = (7,
    // 22).
    for (const auto& [transform, moved] :
         {Case{Matrix3x3::RotateTransform(quarter), {-3, 2, 1}},
          Case{Matrix3x3::ScaleTransform({2, -1}), {4, -3, 1}},
          Case{Matrix3x3::ShearXTransform(0.5f), {2, 4, 1}},
          Case{Matrix3x3::ShearYTransform(0.5f), {3.5f, 3, 1}},
          Case{Matrix3x3::TranslateTransform({1, -1}), {3, 2, 1}},
          Case{Matrix3x3::WorldTransform({0, 1}, {-1, 0}, {10, 20}), {7, 22, 1}}}) {
        // The point is a row on the left: the transposed matrix takes it as a column.
        EXPECT_TRUE(Approximately(transform.Transpose().Mult({2, 3, 1}), moved)) << transform.m11;
    }
}

TEST_F(CarPhysics, ADroppedCarSettlesOnItsSpringsAndStaysPut) {
    ICar& car = AddCar({3, 0.5f, 4}, 30);
    Run(4);
    EXPECT_TRUE(car.IsGrounded());
    EXPECT_LT(Distance(car.Body().GroundPosition(), {3, 0, 4}), 0.01f);
    EXPECT_LT(car.Velocity().Length(), 0.001f);
}

TEST_F(CarPhysics, FullThrustNearsTopSpeedAndTheBrakeStopsWithoutBackingUp) {
    ICar& car = AddCar();
    car.SetInput(1, 0, 0);
    Run(45);
    EXPECT_THAT(car.Speed(), testing::AllOf(testing::Gt(37.7f), testing::Le(38.0f)));

    const float start = car.Rb().position.z;
    // Taken before the brake goes on, because the estimate depends on the speed the car has now.
    const float estimate = car.MinDistToDesiredSpeedBraking(0);
    car.SetInput(0, 0, 1);
    Run(8);
    EXPECT_NEAR(car.Speed(), 0, 1e-3f);
    EXPECT_NEAR(car.Rb().position.z - start, estimate, estimate * 0.2f);
}

TEST_F(CarPhysics, AHugeAirDragSettlesAtTopSpeedInsteadOfOscillating) {
    blueprint.info.airDragCoeff = 300000;
    ICar& car = AddCar();
    car.SetInput(1, 0, 0);
    Run(1);
    EXPECT_NEAR(car.Speed(), 38, 0.1f);
}

TEST_F(CarPhysics, GentleSteeringGripsAndFullLockAtSpeedDrifts) {
    ICar& car = AddCar();
    car.Rb().velocity = {0, 0, 30};
    car.SetInput(1, 2, 0);
    Run(1);
    EXPECT_FALSE(car.IsDrifting());
    // A car that grips turns at speed * sin(steering angle) / 2.2: at 30 m/s and 2 degrees, about
    // 0.48 rad/s.
    EXPECT_NEAR(car.Rb().angularVelocity.y, car.Speed() * std::sin(2 * DegToRad) / 2.2f, 0.01f);
    EXPECT_GT(car.Rb().position.x, 3);

    car.SetInput(1, 25, 0);
    Run(0.4);
    EXPECT_TRUE(car.IsDrifting());
}

TEST(CarEngineDynamicsTest, TyresCancelASmallSlipAtOnceAndALargeOneAtAFixedRate) {
    const CarInfo info = CarFactory::GetMockCarInfo();
    const auto slipLost = [&](float slip) {
        const CarEngineDynamics engine{info, Vector3::Forward, Vector3::Right, {slip, 0, 10}, 0.02f};
        return -engine.GetSidewaysFriction().x / info.mass * 0.02f;
    };
    // The sliding rate isn't the threshold: a slip of 0.5 goes whole in one step, while one of 2
    // loses just 15 * 0.02 = 0.3.
    EXPECT_FLOAT_EQ(slipLost(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(slipLost(-2), -15 * 0.02f);
}

TEST_F(CarPhysics, TheBrakeBecomesReverseOnlyAfterASecondAgainstAnObstacle) {
    // The near face stands at 3.2 - 0.5 = 2.7, which is 0.6 ahead of the car's nose. The free car
    // is 20 to the side and meets nothing.
    AddWall({0, 1, 3.2f}, {4, 2, 1});
    ICar& blocked = AddCar();
    ICar& free = AddCar({20, 0, 0});
    Step();
    blocked.SetInput(0, 0, 1);
    free.SetInput(0, 0, 1);
    Run(0.9);
    EXPECT_NEAR(blocked.Speed(), 0, 0.01f);
    Run(2);
    EXPECT_NEAR(blocked.Speed(), -5, 0.01f);
    EXPECT_NEAR(free.Speed(), 0, 0.01f);

    blocked.SetInput(1, 0, 0);
    Run(1.5);
    EXPECT_GT(blocked.Speed(), 0);
}

TEST_F(CarPhysics, InTheAirACarCannotDriveIsLevelledAndNeverTopples) {
    ICar& car = AddCar();
    car.Reset({0, 100, 0}, Quaternion::Euler(-30, 0, 20));
    car.SetInput(1, 25, 0);
    Run(0.3);
    EXPECT_EQ(car.Velocity().Xz(), Vector2::Zero);
    EXPECT_GT(DeltaAngle(0, car.Rb().eulerAngles.x), -25);
    EXPECT_LT(DeltaAngle(0, car.Rb().eulerAngles.z), 17);

    car.Reset({0, 100, 0}, Quaternion::Euler(0, 0, 60));
    Step();
    // A lean past 45 degrees is cut to 45 within a single step, not eased back like the smaller
    // tilts above.
    EXPECT_NEAR(Angle(car.Body().Up(), Vector3::Up), 45, 0.3f);
}

TEST(CarPhysicsModifiersTest, SurfacesSlowACarUnlessItHasFactorsOfItsOwn) {
    const auto sand = std::make_shared<PhysicsModifierData>(
        PhysicsModifierData{.id = UniqueId::Generate(), .slowdownStatsFactor = {.uTopSpeed = 0.5f}});
    const SurfaceList surfaces{sand};
    const CarInfo base = CarFactory::GetMockCarInfo();

    CarPhysicsModifiers modifiers({.bonus = 0.3f, .minBonus = 0.1f}, surfaces, {});
    // The last argument indexes the surface list, 0 being the sand, which halves the top speed
    // from 38 to 19. At 30 the car is over that, so its drag coefficient of 130 is multiplied by
    // the speed, giving 3900; at 18 it stays 130.
    const CarInfo tooFast = modifiers.ComputeModifiers(base, {}, 30, true, 0);
    EXPECT_FLOAT_EQ(tooFast.topSpeed, 19);
    EXPECT_FLOAT_EQ(tooFast.airDragCoeff, 30 * 130);
    // KeepThrust tells of the latest ComputeModifiers call, so it has to be read before the next
    // one.
    EXPECT_TRUE(modifiers.KeepThrust());
    EXPECT_FLOAT_EQ(modifiers.ComputeModifiers(base, {}, 18, true, 0).airDragCoeff, 130);
    EXPECT_FALSE(modifiers.KeepThrust());
    EXPECT_EQ(modifiers.ComputeModifiers(base, {}, 30, false, 0), base);

    // Surface 9 isn't in the list, so nothing slows this car. A full draft adds the bonus of 0.3:
    // top speed becomes 38 * 1.3 = 49.4, and the brake grows by the square, 1.69.
    const CarInfo drafting = modifiers.ComputeModifiers(base, {.slipStreamingFactor = 1}, 30, true, 9);
    EXPECT_FLOAT_EQ(drafting.topSpeed, 38 * 1.3f);
    EXPECT_FLOAT_EQ(drafting.breakConstant, 8000 * 1.69f);

    // An entry of the car's own replaces the surface's slowdown, here with factors that change
    // nothing. Two entries for one surface make the constructor throw.
    std::vector<SurfaceMultiplier> own{{.surfaceId = sand->id}};
    EXPECT_EQ(CarPhysicsModifiers({}, surfaces, own).ComputeModifiers(base, {}, 30, true, 0), base);
    own.push_back(own.front());
    EXPECT_THROW(CarPhysicsModifiers({}, surfaces, own), std::invalid_argument);
}

TEST(SuspensionTest, ARoadWithoutAGridCarriesABitOfTheSurfaceInEachCoordinate) {
    struct Case {
        Vector2 uv;
        int surface;
    };
    // A coordinate above 0.5 sets its bit, worth 1 for u and 2 for v; exactly 0.5 doesn't. A u of
    // 1.2 wraps to 0.2, whereas a v of 1.0 still counts as set.
    for (const auto& [uv, surface] : {Case{{0.8f, 0.2f}, 1}, Case{{0.8f, 0.9f}, 3}, Case{{0.2f, 1.0f}, 2},
                                      Case{{0.5f, 0.5f}, 0}, Case{{1.2f, 0.9f}, 2}})
        EXPECT_EQ(Ground{}.DecodeSurface(uv), surface) << uv.x << ", " << uv.y;
}

// Ground whose front half, z > 0, carries surface 3 in its texture coordinates and whose back half carries 0:
// a car over the line feels the surface under its rear wheels, whichever half its nose is in.
class CarOnTwoSurfaces : public CarTest {};

TEST_F(CarOnTwoSurfaces, ACarFeelsTheSurfaceUnderItsRearWheels) {
    constexpr float Far = 50.0f;  // m
    // The corners on the line z = 0 appear twice, because each half needs its own texture
    // coordinates there. 0.75 in both coordinates sets both bits, 1 + 2 = 3.
    const std::vector<Vector3> positions{{-Far, 0, -Far}, {-Far, 0, 0},   {Far, 0, 0},   {Far, 0, -Far},
                                         {-Far, 0, 0},    {-Far, 0, Far}, {Far, 0, Far}, {Far, 0, 0}};
    const Vector2 back{0.0f, 0.0f}, front{0.75f, 0.75f};
    const std::vector<Vector2> uvs{back, back, back, back, front, front, front, front};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetLayer(layers.GetTrackLayer());
    ground.AddComponent<MeshCollider>(std::make_shared<const CollisionMesh>(positions, indices, uvs));

    for (const auto& [yaw, surface] : {std::pair{0.0f, 0}, std::pair{180.0f, 3}}) {
        ICar& car = AddCar({}, yaw);
        for (int step = 0; step < 10; ++step) Step();
        EXPECT_EQ(car.CurrentSurfaceId(), surface) << yaw;
        RemoveCars();
    }
}

TEST_F(CarPhysics, AMockCarNeedsNoTrack) {
    CarLogicCache& mock = CarFactory().CreateMockCarLogic({0, 0.7f, 0}, {});
    for (int step = 0; step < 50; ++step) mock.Logic().Step(0.02f, {.thrust = 1});
    EXPECT_NEAR(mock.Rb().forwardSpeed, 4.5f, 0.2f);
}

TEST_F(CarPhysics, OnlyACarCloseBehindAFastOneIsInItsSlipstream) {
    struct Case {
        float leaderSpeed;
        Vector3 offset;
        float factor;
    };
    // At 30 m/s a trail that lives 2 s is 60 m long. The leader passed 15 m back 0.5 s ago, so the
    // factor there is 1 - 0.5 / 2 = 0.75; 45 m back gives 0.25, and 70 m is past the end. The
    // other cases are beside the trail, ahead of the leader, or behind one below the minimum speed
    // of 20.
    for (const auto& [speed, offset, factor] :
         {Case{30, {0, 0, -15}, 0.75f}, Case{30, {0, 0, -45}, 0.25f}, Case{30, {0, 0, -70}, 0},
          Case{30, {3, 0, -15}, 0}, Case{30, {0, 0, 5}, 0}, Case{19, {0, 0, -10}, 0}}) {
        ICar& leader = AddCar();
        leader.Rb().velocity = {0, 0, speed};
        // Thrust as a fraction of top speed holds the leader's speed while it lays five seconds of
        // trail, more than a block's lifetime.
        leader.SetInput(speed / 38, 0, 0);
        Run(5);
        const ICar& chaser = AddCar(leader.Body().GroundPosition() + offset);
        EXPECT_NEAR(chaser.CalculateSlipStreamingFactor(leader.GetSlipStreaming()), factor, 0.07f)
            << offset.z;
        RemoveCars();
    }
}

TEST_F(CarPhysics, SlipstreamBlocksThatExpireExactlyAreReused) {
    SlipStreaming trail(slipStreaming);
    // A life of 2 s is eight calls of 0.25 s, which floats add up without error, so ages hit the
    // limit exactly.
    for (int step = 0; step < 100; ++step)
        trail.UpdateSlipstreaming(0.25f, {0, 0, step * 10.0f}, Vector3::Right, 40);
    EXPECT_EQ(trail.GetFactor(trail.GetClosestBlock({0, 0, 989})), 1);
}

TEST_F(CarPhysics, AChaserDraftsTheNearestBlockAheadOfAnyAgeAlongTheTrail) {
    SlipStreaming trail(slipStreaming);
    // A block every 2 m, one a call; the youngest is laid last.
    constexpr int Blocks = 15;
    for (int block = 0; block < Blocks; ++block)
        trail.UpdateSlipstreaming(0.11f, {0, 0, block * 2.0f}, Vector3::Right, 40);
    // 1 m behind each block, and 1 m ahead of the one before it, with the one after it still within reach.
    for (int block = 0; block < Blocks; ++block) {
        // The oldest block is 14 * 0.11 = 1.54 s old, within its life of 2 s, so every block must
        // be found: the first gives 1 - 1.54 / 2 = 0.23.
        const float age = 0.11f * static_cast<float>(Blocks - 1 - block);
        EXPECT_NEAR(trail.GetFactor(trail.GetClosestBlock({0, 0, block * 2.0f - 1})), 1 - age / 2, 1e-4f)
            << block;
    }
}

TEST_F(CarPhysics, AFreshBlockReachesAsFarAsTheTrailsWidestBand) {
    SlipStreaming trail(slipStreaming);
    trail.UpdateSlipstreaming(0.25f, {0, 0, 100}, Vector3::Right, 40);
    // Straight behind the block, where its band is always wide enough.
    for (const auto& [behind, reaches] : {std::pair{3.99f, true}, {4.01f, false}, {20.0f, false}}) {
        const SlipStreamingBlock block = trail.GetClosestBlock({0, 0, 100 - behind});
        EXPECT_EQ(trail.GetFactor(block) > 0, reaches) << behind << " m behind";
    }
}

TEST_F(CarPhysics, ASquareShuntSharesMomentumWithoutSpin) {
    ICar& behind = AddCar();
    ICar& ahead = AddCar({0, 0, 6});
    int contacts = 0;
    const Subscription count =
        ahead.LogicCache().OnDynamicCollisionEnter.Subscribe([&](const CollisionInfo&) { ++contacts; });
    behind.Rb().velocity = {0, 0, 20};
    ASSERT_TRUE(RunUntil([&] { return contacts > 0; }, 1));
    EXPECT_EQ(contacts, 1);

    // The response shows only after the next step, so the approach speed can still be read here.
    // From 20 the cars would leave at 9 and 11: the sum is kept, and a tenth of the closing speed
    // parts them.
    const float closing = behind.Velocity().z;
    Step();
    EXPECT_NEAR(behind.Velocity().z, closing * 0.45f, 0.2f);
    EXPECT_NEAR(ahead.Velocity().z, closing * 0.55f, 0.2f);
    Run(1);
    EXPECT_NEAR(DeltaAngle(0, ahead.Rb().eulerAngles.y), 0, 0.1f);
    EXPECT_GT(ahead.Rb().position.z - behind.Rb().position.z, 4.2f);
}

TEST_F(CarPhysics, OverlappingCarsPartUnlessOneIsAGhost) {
    ICar& left = AddCar();
    ICar& right = AddCar({1.5f, 0, 0});
    right.TurnOffCarToCarCollision();
    Step(5);
    EXPECT_NEAR(right.Rb().position.x, 1.5f, 1e-3f);
    right.TurnOnCarToCarCollision();
    Step(5);
    // Each car moves half of the missing distance: 1.9 - 1.5 = 0.4, so 0.2 to either side.
    EXPECT_NEAR(left.Rb().position.x, -0.2f, 0.01f);
    EXPECT_NEAR(right.Rb().position.x, 1.7f, 0.01f);
}

TEST_F(CarPhysics, ACarThatAContactCarriesIntoAnotherTouchesItInTheSameStep) {
    AddCar();
    ICar& second = AddCar({1.5f, 0, 0});
    ICar& third = AddCar({0, 0, 50});
    // The contact of the first two cars puts the third, 50 m away when the step began, onto the
    // first. It is touched in the same step only if pairs are looked at again after a contact.
    const Subscription carry = second.LogicCache().OnDynamicCollisionEnter.Subscribe(
        [&](const CollisionInfo&) { third.Reset({-1.5f, 0, 0}, Quaternion::Identity); });
    int thirdContacts = 0;
    const Subscription count =
        third.LogicCache().OnDynamicCollisionEnter.Subscribe([&](const CollisionInfo&) { ++thirdContacts; });
    Step();
    EXPECT_GT(thirdContacts, 0);
}

TEST_F(CarPhysics, ASquareHitOnAWallBouncesStraightBack) {
    AddWall({0, 1, 20}, {40, 2, 0.2f});
    ICar& car = AddCar();
    car.Rb().velocity = {0, 0, 30};
    ASSERT_TRUE(RunUntil([&] { return car.CollisionFlagCache(); }, 2));
    // Speed() still holds the approach speed here, while Velocity() already has the bounce: 30 in
    // would give 4.5 back. The centre stops half a car length short of the wall's face at 20 - 0.1
    // = 19.9.
    EXPECT_NEAR(car.Velocity().z, -0.15f * car.Speed(), 0.1f);
    EXPECT_NEAR(car.Rb().angularVelocity.y, 0, 0.01f);
    EXPECT_NEAR(car.Rb().position.z, 19.9f - 2.1f, 0.01f);
}

TEST_F(CarPhysics, AStepThatKeepsInsideItsClearBoxStillStopsAtAWallThatCameSince) {
    ICar& car = AddCar();
    car.Rb().velocity = {0, 0, 15};
    Run(0.5);  // settled, and moving along
    // A thin wall across the car's way, just ahead of its centre: the step would carry the centre through.
    const float front = car.Rb().position.z + 0.05f;
    // The wall fills the stretch from 0.05 to 0.15 ahead of the centre, and a step at 15 m/s
    // covers 0.3, so the centre ends beyond it. Given the step's start, ApplyContinuousCollision
    // must bring it back to the near side.
    AddWall({0, 1, front + 0.05f}, {40, 2, 0.1f});
    CarLogic& logic = car.LogicCache().Logic();
    const Vector3 start = car.Rb().position;
    logic.Step(Time::FixedStep, UserInput{});
    ASSERT_GT(car.Rb().position.z, front + 0.1f);
    logic.ApplyContinuousCollision(start);
    EXPECT_LT(car.Rb().position.z, front);
}

TEST_F(CarTest, ACarThatStoodClearOfATrackStillMeetsAPostPlantedSinceWhereItStands) {
    LoadTrack("academy");
    ICar& car = AddCarOnTrack(50, 20);
    Run(0.5);
    CarLogic& logic = car.LogicCache().Logic();
    ASSERT_TRUE(logic.AggregateStaticCollision().IsEmpty());
    ASSERT_TRUE(logic.AggregateStaticCollision().IsEmpty()) << "and again, standing where it found clear";
    // Nothing has stepped since the last query, so the car is exactly where it just found nothing.
    // A remembered answer must not hide the new post.
    AddWall(car.Body().CenterOfMass(), Vector3::One * 0.2f);
    EXPECT_FALSE(logic.AggregateStaticCollision().IsEmpty());
}

}  // namespace
}  // namespace velkor
