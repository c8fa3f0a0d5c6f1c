/*
 * Checks audience animation and seating. A person's animation is written to its drawable as
 * vectors, so the tests read those to see what was triggered and when it starts. Triggers go
 * through the manager, which reaches the people in its peopleArray, or straight to one person.
 * Seats come from a grid and take their colour from a sector above them.
 */
#include "graphics/crowd/audience_manager.h"
#include "graphics/crowd/audience_seating.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using enum AudienceAnimationType;

class CrowdTest : public WorldTest {
protected:
    AudiencePerson& AddPerson(int clips = 8) {
        auto sheet = std::make_shared<AnimationSheet>(AnimationSheet{.frameCount = 80});
        // Each clip begins an eighth further into the sheet, lasts 2 seconds and has 10 of the 80
        // frames.
        for (int clip = 0; clip < clips; ++clip) sheet->animations.push_back({clip / 8.0, 2.0, 10});
        MeshDrawable& drawable = CreateMeshObject("Person", nullptr, nullptr, nullptr);
        return *manager.peopleArray.emplace_back(
            &drawable.Owner().AddComponent<AudiencePerson>(drawable, sheet));
    }
    static Vector4 Parameters(const AudiencePerson& person, PropertyId id) {
        return person.Owner().GetComponent<MeshDrawable>()->Properties().GetVector(id);
    }

    AudienceManager& manager = SceneObject::Create("Crowd").AddComponent<AudienceManager>();
};

TEST_F(CrowdTest, AReactionPlaysOnceHandsBackToIdleAndIsNotInterrupted) {
    AudiencePerson& person = AddPerson();
    manager.TriggerAnimation(std::array{Walking}, 1, false, true);
    const Vector4 custom = Parameters(person, AudienceAnimator::CustomAnimParams);
    // x is the start time; 0.5 is 1 / 2 seconds, 0.75 the start of clip 6 and 0.125 its 10 / 80
    // frames. Idle takes over at x + 2, when the clip ends.
    EXPECT_EQ(custom, Vector4(custom.x, 0.5f, 0.75f, 0.125f));
    EXPECT_FLOAT_EQ(Parameters(person, AudienceAnimator::IdleAnimParams).x, custom.x + 2);

    person.TriggerAnimation(Leaning, false);
    EXPECT_EQ(person.CurrentTrack(), Walking);
    Run(2.1);
    // The sheet has clips 0 to 7, so 9 names none and the idle track stays.
    person.TriggerAnimation(static_cast<AudienceAnimationType>(9), false);
    EXPECT_EQ(person.CurrentTrack(), Idle2);
}

TEST_F(CrowdTest, NoneNoTracksAndAnEmptySheetDoNothing) {
    AudiencePerson& person = AddPerson();
    const Vector4 before = Parameters(person, AudienceAnimator::CustomAnimParams);
    manager.TriggerAnimation({}, 1, true, true);
    manager.TriggerAnimation(std::array{None}, 1, true, false);
    manager.TriggerAnimation(std::array{Walking}, 0, true, false);
    EXPECT_EQ(Parameters(person, AudienceAnimator::CustomAnimParams), before);

    // With no clips there is nothing to index, and the parameters must stay at zero.
    AudiencePerson& frozen = AddPerson(0);
    manager.TriggerAnimation(std::array{Walking}, 1, false, true);
    EXPECT_EQ(Parameters(frozen, AudienceAnimator::CustomAnimParams), Vector4::Zero);
}

TEST_F(CrowdTest, AGridRisesBackwardsAndTheOutermostSectorColoursIt) {
    auto& outer = SceneObject::Create("Outer").AddComponent<AudienceSector>();
    outer.seatColor = Color::Red;
    auto& grid = outer.Owner().CreateChild("Inner").AddComponent<AudienceGrid>();
    grid.Owner().AddComponent<AudienceSector>().seatColor = Color::Blue;
    grid.rowCount = 2;
    grid.CreateGrid();
    // A second build replaces the first: 2 rows of 20 leave 40 children, not 80.
    grid.CreateGrid();
    ASSERT_EQ(grid.Owner().Children().size(), 40u);
    Transform& last = *grid.Grid().back();
    EXPECT_EQ(last.Owner().Name(), "AudienceGridPosition1,19");
    EXPECT_LE(Distance(last.Position(), {-1, 1, 9}), 0.2f);

    auto& seat = last.Owner().AddComponent<MeshDrawable>(nullptr, MaterialPtr());
    Step();
    EXPECT_EQ(seat.Properties().GetColor(AudienceSeat::ColorId), Color::Red);
}

}  // namespace
}  // namespace velkor
