/*
 * Drives an ability system step by step and checks who may use an ability, whom it affects and
 * when it ends. A test calls Start with a race role, which builds the system and registers three
 * cars, then lets time run with Pass and fires abilities with Use. Changes to the config come
 * before Start. The cars are bare states that the tests move by hand, so an effect shows in their
 * stats factors and affecting ids. Ends arrive as net ids in one list, and the EMP's device leaves
 * its latest stage in the visual.
 */
#include "car/abilities/ability_system.h"

#include "tests/car/car_test_base.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

using testing::ElementsAre;

// The values index `abilities`, so both must keep the same order.
enum Slot { Nitro, Emp, Spikes };

// The cooldown is 5 s for whatever is made here, and a fresh id per call lets tests tell abilities
// apart in a car's `affectingIds`.
AbilityData::Item MakeAbility(AbilityKind kind, int cost, float duration, float topSpeedFactor) {
    auto data = std::make_shared<AbilityData>();
    data->id = UniqueId::Generate();
    data->kind = kind;
    data->ReceiveData({.energyCost = cost,
                       .durationSeconds = duration,
                       .cooldown = 5.0f,
                       .physicsStatsFactor = {.uTopSpeed = topSpeedFactor}});
    return AbilityData::Item(data);
}

/// Notes what becomes of the EMP's device.
class EmpWatcher : public NullCarVisual {
public:
    // Other kinds get an empty handle, so `stage` speaks of the EMP alone.
    AbilityDeviceHandle SpawnTemplate(const AbilityData& ability, Vector3, Quaternion) override {
        if (ability.kind != AbilityKind::Emp) return {};
        return AbilityDeviceHandle(Owner().AddComponent<Device>(stage));
    }

    // Lives in the visual and not in the device, which holds a reference to it, so "gone" can
    // still be read after the device is removed.
    std::string stage;

private:
    struct Device : IAbilityDevice {
        explicit Device(std::string& noted) : stage(noted) {}
        void PlayAlert(float) override { stage = "alert"; }
        void PlayEffect(float) override { stage = "pulse"; }
        void Remove() override { stage = "gone"; }

        std::string& stage;
    };
};

/// Three cars, 100 m apart, whose bars of four units fill in a second.
class AbilitySystemTest : public CarTest {
public:
    // A server gets no visual, so `stage` can be checked only in the other roles.
    void Start(RaceRole role) {
        system.emplace(config, role);
        for (ClientId id = 0; id < 3; ++id) {
            cars[id] = std::make_shared<RaceCarState>(RaceCarState{.rank = 1, .clientId = id});
            cars[id]->state->position = {100.0f * id, 0, 0};
            system->RegisterPlayer(cars[id], role == RaceRole::Server ? nullptr : &visual, abilities, 4);
        }
        system->OnFinishAbility.Connect([this](ClientId netId) { finished.push_back(netId); });
    }

    // Rounds to whole fixed steps and updates the system alone; the world is not stepped, so cars
    // stay where the test put them.
    void Pass(float seconds) {
        for (int i = RoundToInt(seconds / Time::FixedStep); i > 0; --i) system->Update(Time::FixedStep);
    }

    // Takes a net id even when the use is refused, which shifts the ids that later show up in
    // `finished`. `age` stamps the use as that many seconds old. An owner outside the array gets a
    // zero position, so that an unknown client can be tried without reading past `cars`.
    bool Use(ClientId owner, int slot, float age = 0.0f) {
        const Vector3 position = owner < 3 ? cars[owner]->state->position : Vector3{};
        return system->UseAbility({slot, owner, nextNetId++, NetTime::Time() - age, position}, layers);
    }

    float TopSpeedFactor(ClientId id) const { return cars[id]->state->statsFactor.uTopSpeed; }

    // Shared with the system, with one charge rate, 1.0 of the bar per second.
    std::shared_ptr<GameData::AbilityConfig> config =
        std::make_shared<GameData::AbilityConfig>(GameData::AbilityConfig{true, {1.0f}});
    // The costs are in units of the four-unit bar: 3 for the nitro, 1 for the others.
    std::vector<AbilityData::Item> abilities{MakeAbility(AbilityKind::Nitro, 3, 2.0f, 1.5f),
                                             MakeAbility(AbilityKind::Emp, 1, 2.0f, 0.8f),
                                             MakeAbility(AbilityKind::Spikes, 1, 4.0f, 0.5f)};
    EmpWatcher& visual = SceneObject::Create("Visual").AddComponent<EmpWatcher>();
    std::array<std::shared_ptr<RaceCarState>, 3> cars;
    std::optional<AbilitySystem> system;
    std::vector<ClientId> finished;
    ClientId nextNetId = 20;
};

// Four units a second give 2.96 units after 0.74 s, short of the cost of 3, and 3.04 after 0.76 s.
// The 0.04 left over counts as zero whole units.
TEST_F(AbilitySystemTest, NitroNeedsEnergyBoostsItsOwnerForItsDurationAndCoolsDown) {
    Start(RaceRole::Server);
    Pass(0.74f);
    EXPECT_FALSE(Use(0, Nitro));
    Pass(0.02f);
    ASSERT_TRUE(Use(0, Nitro));
    EXPECT_EQ(system->GetPlayerAbilities(0)->EnergyUnits(), 0);

    Pass(1.9f);
    EXPECT_EQ(TopSpeedFactor(0), 1.5f);
    EXPECT_EQ(TopSpeedFactor(1), 1.0f);
    EXPECT_THAT(cars[0]->affectingIds, ElementsAre(abilities[Nitro].GetUniqueId()));
    Pass(0.2f);
    EXPECT_EQ(TopSpeedFactor(0), 1.0f);
    // The refused first try took id 20, so the nitro that ran has 21.
    EXPECT_THAT(finished, ElementsAre(21));

    // The cooldown counts from the use, not from the end of the boost: 2.1 s have passed here, and
    // 5.1 s after the next wait, just over the 5 s.
    EXPECT_FALSE(system->GetPlayerAbilities(0)->CanUseAbilityClient(Nitro));
    EXPECT_FALSE(Use(0, Nitro));
    Pass(3.0f);
    EXPECT_TRUE(Use(0, Nitro));
}

// No time passes, so the bars are empty and the accepted nitro shows that an online client skips
// the energy check. It still checks slot, owner and net id; stepping `nextNetId` back makes car 1
// repeat the id just accepted.
TEST_F(AbilitySystemTest, RefusesUnknownSlotsOwnersAndRepeatedNetIds) {
    Start(RaceRole::OnlineClient);
    EXPECT_FALSE(Use(0, -1));
    EXPECT_FALSE(Use(0, 3));
    EXPECT_FALSE(Use(7, Nitro));
    EXPECT_TRUE(Use(0, Nitro)) << "the server has judged the energy";
    --nextNetId;
    EXPECT_FALSE(Use(1, Nitro));
}

TEST_F(AbilitySystemTest, AnEmpWarnsThenCatchesEachCarInRangeOnce) {
    Start(RaceRole::Offline);
    Pass(1.0f);
    // 39 m is within the pulse's reach, while car 2 at 200 m is outside it.
    cars[1]->state->position.x = 39.0f;
    ASSERT_TRUE(Use(0, Emp, 0.5f));
    // With the half second of age, the use is 1.94 s old by its stamp and the device still only
    // warns.
    Pass(1.44f);
    EXPECT_EQ(visual.stage, "alert");
    EXPECT_EQ(TopSpeedFactor(1), 1.0f);

    Pass(1.0f);
    EXPECT_EQ(visual.stage, "pulse");
    // Car 2 comes into range after car 1 was caught, so the two slowdowns start at different
    // times.
    cars[2]->state->position.x = -39.0f;
    Pass(2.0f);
    EXPECT_EQ(visual.stage, "gone");
    EXPECT_THAT((std::array{TopSpeedFactor(0), TopSpeedFactor(1), TopSpeedFactor(2)}),
                ElementsAre(1.0f, 0.8f, 0.8f));
    // Car 1 has had a full bar since the first second and has used nothing, so it is the EMP that
    // blocks its nitro.
    EXPECT_FALSE(Use(1, Nitro));

    // Car 1 stayed in range while car 2 was caught, yet it recovers first: a car already caught
    // does not have its slowdown renewed.
    Pass(7.5f);
    EXPECT_THAT((std::array{TopSpeedFactor(1), TopSpeedFactor(2)}), ElementsAre(1.0f, 0.8f));
    EXPECT_TRUE(Use(1, Nitro));
}

TEST_F(AbilitySystemTest, AnEmpOutlivesAnOwnerWhoLeaves) {
    Start(RaceRole::Server);
    Pass(1.0f);
    ASSERT_TRUE(Use(0, Emp));
    system->UnregisterPlayer(0);
    Pass(5.0f);
    EXPECT_THAT(finished, ElementsAre(20));
}

// The spikes are dropped from a height of 5 m and must still work at ground level, hence the
// floor. The owner stands on them unharmed, 2.1 m is out of reach and 1.9 m is within it. The
// first catch ends them, so both rivals are moved in before the same step.
TEST_F(AbilitySystemTest, SpikesLieOnTheGroundAndCatchEveryCarThatReachesThemInOneStep) {
    AddFloor();
    Start(RaceRole::Server);
    Pass(1.0f);
    cars[0]->state->position.y = 5.0f;
    ASSERT_TRUE(Use(0, Spikes));
    ASSERT_TRUE(Use(1, Nitro));
    cars[0]->state->position.y = 0.0f;
    cars[1]->state->position = {2.1f, 0, 0};
    Pass(0.5f);
    EXPECT_THAT(finished, ElementsAre());

    cars[1]->state->position = {1.9f, 0, 0};
    cars[2]->state->position = {0, 0, -1.9f};
    Pass(0.5f);
    EXPECT_THAT(finished, ElementsAre(20));
    // Factors multiply: car 1 still has its nitro, 1.5 × 0.5 = 0.75.
    EXPECT_THAT((std::array{TopSpeedFactor(0), TopSpeedFactor(1), TopSpeedFactor(2)}),
                ElementsAre(1.0f, 0.75f, 0.5f));
    Pass(2.6f);
    EXPECT_EQ(TopSpeedFactor(2), 1.0f);
}

// Car 1 is put inside the pulse and nothing happens to it, while car 2, far away, is shown as
// affected because its replicated ids say so. The unknown id beside the EMP's raises no event.
TEST_F(AbilitySystemTest, AnOnlineClientShowsWhatTheServerSaysAndChangesNoPhysics) {
    Start(RaceRole::OnlineClient);
    std::string shown;
    system->EventAbilityStartAffecting.Connect(
        [&](ClientId id, const AbilityData&) { shown += fmt::format("+{}", id); });
    system->EventAbilityStopAffecting.Connect(
        [&](ClientId id, const AbilityData&) { shown += fmt::format("-{}", id); });
    ASSERT_TRUE(Use(0, Emp));
    cars[1]->state->position = {};
    cars[2]->affectingIds = {UniqueId::Generate(), abilities[Emp].GetUniqueId()};
    Pass(10.0f);
    EXPECT_EQ(shown, "+2");
    EXPECT_EQ(TopSpeedFactor(1), 1.0f);
    // Offline the device was gone within 4.5 s; here it stays for 10 s, until DestroyBehaviour
    // names its net id.
    EXPECT_EQ(visual.stage, "pulse");

    cars[2]->affectingIds.clear();
    system->DestroyBehaviour(20);
    Pass(1.0f);
    EXPECT_EQ(shown, "+2-2");
    EXPECT_EQ(visual.stage, "gone");
}

TEST_F(AbilitySystemTest, NothingChargesInAModeWithoutAbilities) {
    // Two seconds would fill the bar twice over, yet even the one unit that spikes cost is
    // missing.
    config->enabled = false;
    Start(RaceRole::Offline);
    Pass(2.0f);
    EXPECT_FALSE(Use(0, Spikes));
}

}  // namespace
}  // namespace velkor
