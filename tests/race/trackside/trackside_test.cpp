/*
 * Tests two trackside pieces in a stepped world: lamps switched by a countdown, and a collider
 * trigger that filters what it passes on. Both tests collect what happens into one string, so a
 * single comparison checks the events, their order and the absence of extra ones.
 */
#include "engine/physics/box_collider.h"
#include "race/trackside/collider_event_trigger.h"
#include "race/trackside/start_lights_controller.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using TracksideTest = WorldTest;

TEST_F(TracksideTest, TheStartLightsCountThreeRedsThenShowGreenForFiveSeconds) {
    SceneObject& gantry = SceneObject::Create("Gantry");
    std::vector<Ref<SceneObject>> lamps;
    for (const char* name : {"r", "r", "r", "G"})
        lamps.emplace_back(gantry.CreateChild(name))->SetActive(false);
    gantry.AddComponent<StartLightsController>(std::vector(lamps.begin(), lamps.end() - 1), lamps.back())
        .StartCountDown(5.0f);

    std::string seen;
    // Eleven samples are taken, at 0.5 s to 10.5 s. Halfway between whole seconds they stay clear
    // of the switches: three reds at 4.5 s, green from 5.5 s to 9.5 s, all dark at 10.5 s.
    for (Run(0.5); Time::Now() < 11.0; Run(1.0)) {
        for (const auto& lamp : lamps) seen += lamp->IsActive() ? lamp->Name() : "";
        seen += '|';
    }
    EXPECT_EQ(seen, "||r|rr|rrr|G|G|G|G|G||");
}

TEST_F(TracksideTest, ATriggerPassesOnOnlyTheChosenContactsOfTheChosenTags) {
    SceneObject& zone = SceneObject::Create("Zone");
    auto& trigger = zone.AddComponent<ColliderEventTrigger>(
        zone.AddComponent<BoxCollider>(Vector3::Zero, Vector3::One, Solidity::Trigger),
        std::vector<std::string>{"Player"}, ColliderEventTrigger::Contacts{.enter = true, .exit = true});
    std::string heard;
    trigger.EventEnterTrigger.Connect([&] { heard += "in "; });
    trigger.EventStayTrigger.Connect([&] { heard += "stay "; });
    trigger.EventExitTrigger.Connect([&] { heard += "out "; });

    for (const char* tag : {"Car", "Player"}) {
        SceneObject& visitor = SceneObject::Create("Visitor");
        visitor.SetTag(tag);
        visitor.AddComponent<BoxCollider>(Vector3::Zero, Vector3::One);
        // The visitor overlaps the zone for three steps, so there is time for stay contacts too;
        // they go unheard because `stay` is not chosen.
        Step(3);
        visitor.GetTransform().SetPosition({9.0f, 0.0f, 0.0f});
        Step(2);
    }
    EXPECT_EQ(heard, "in out ");
}

}  // namespace
}  // namespace velkor
