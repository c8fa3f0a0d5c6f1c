/*
 * Builds single parts of the race HUD, feeds them car states, ranks, lap times or latencies, and
 * reads back the widgets' text, colours and places. Many tests guard the frame rate instead: they
 * let the view settle for some frames, take AllocationCount, show something for its first time,
 * and expect neither that call nor the frames after it to allocate. What a test itself has to
 * build is therefore made before the count is taken. Those tests skip themselves where allocations
 * cannot be counted. Views get Setup before SetupAbilities, and abilities share one RaceCarState
 * with the test, which changes the energy by writing to it.
 */
#include "art/pictures/catalogue_pictures.h"
#include "car/abilities/energy_reward_calculator.h"
#include "car/abilities/player_abilities.h"
#include "car/assists/assist_preferences.h"
#include "car/car_factory.h"
#include "data/config_database.h"
#include "data/match/match_profile.h"
#include "engine/allocation/allocation_count.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/canvas/text/label.h"
#include "engine/input/screen.h"
#include "foundation/module_data.h"
#include "foundation/text/formatting.h"
#include "graphics/car/car_engine_simulation.h"
#include "metagame/profile/private_profile.h"
#include "race/controllers/circuit_game_controller.h"
#include "race/match/race_state.h"
#include "screens/race/cards/card_controllers.h"
#include "screens/race/cards/race_over_panel.h"
#include "screens/race/cards/race_over_time_trial_panel.h"
#include "screens/race/cards/race_over_time_trial_pop_up_view.h"
#include "screens/race/common/hud_common_view.h"
#include "screens/race/common/rpm_display.h"
#include "screens/race/controls/hud_input_view.h"
#include "screens/race/hud_kit.h"
#include "screens/race/versus/hud_versus_view.h"
#include "screens/race/versus/nitro_button.h"
#include "screens/race/versus/nitro_floating_text_pool.h"
#include "screens/race/versus/player_tag_hud.h"
#include "screens/race/versus/position_tag.h"
#include "tests/platform/system/fake_device.h"
#include "tests/race/race_test_base.h"
#include "tests/screens/race/hud_test_base.h"
#include "ui/theme/tokens.h"

namespace velkor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

TEST_F(Hud, TheMinimapFitsTheTrackPlacesMarkersByItsLatestDrawingAndDropsALeaversMarker) {
    Minimap& map = *Show<HudCommonView>().minimap;
    const std::vector<Vector3> track{{0, 0, 0}, {400, 0, 0}, {400, 0, 200}, {0, 0, 200}, {0, 0, 0}};
    // Asks the map where a track position falls by moving the player's marker there, so each call
    // leaves the marker at the position last asked for.
    const auto markerAt = [&](Vector3 position) {
        map.SetPlayerPos(position);
        return map.playerMarker->Shift();
    };
    // The far corner sits at the origin, and the drawing's longer side is the map's size.
    const auto drawing = [&] {
        EXPECT_EQ(markerAt({400, 0, 200}), map.origin);
        // The finish marker must lie where the track's first point, (0, 0, 0), is drawn.
        EXPECT_EQ(map.finishMarker->Shift(), markerAt({0, 0, 0}));
        return map.origin - markerAt({0, 0, 0});
    };
    for (int build = 0; build < 2; ++build) {  // as a HUD that is used again
        map.CreateMinimap(track);
        // The track is 400 by 200, so one scale for both axes makes the drawing miniMapSize wide
        // and half of that high. A scale for each axis would stretch it to a square.
        EXPECT_EQ(drawing(), (Vector2{map.miniMapSize, map.miniMapSize / 2.0f}));
    }
    // Shifts count from the middle of the minimap's box, hence the comparison with half its size.
    const Vector2 corner = markerAt({0, 0, 0});
    EXPECT_LE(std::abs(corner.x), hud::MinimapSize.x / 2.0f);
    EXPECT_LE(std::abs(corner.y), hud::MinimapSize.y / 2.0f);

    Service<Screen>().Resize(1440, 540);  // half as wide again as the templates' screen
    // The second build catches a screen factor that is applied on top of the last one: 1.5 * 1.5
    // would give 2.25 times the size.
    for (int build = 0; build < 2; ++build) {
        map.CreateMinimap(track);
        EXPECT_NEAR(drawing().x, 1.5f * map.miniMapSize, 0.01f);
    }

    // However close together the points lie on so small a map, the line keeps every one of them.
    std::vector<Vector3> dense;
    // 401 points, from (0, 0, 0) to (400, 0, 40), each about a metre from the next.
    for (int metre = 0; metre <= 400; ++metre) dense.push_back({static_cast<float>(metre), 0, 0.1f * metre});
    const std::vector<Vector2> placed = map.CreateTrackSection(dense, 0, dense.size());
    EXPECT_TRUE(std::ranges::equal(map.line->Points(), placed));
    EXPECT_EQ(placed.size(), dense.size());

    // The wide screen still applies. A point at 200 of 400 is half the section away from the
    // origin, and 0.5 * 1.5 = 0.75 of the map's size.
    map.CreateTrackSection(track, 0, 2);
    EXPECT_NEAR(map.origin.x - markerAt({200, 0, 0}).x, 0.75f * map.miniMapSize, 0.01f)
        << "a section is drawn to the map's size";

    // Reads the first four opponent markers, one more than the test places, so that a marker shown
    // too many would be noticed.
    const auto shown = [&] {
        std::vector<bool> markers;
        for (const auto& marker : map.opponentMarkers | std::views::take(4))
            markers.push_back(marker->IsLive());
        return markers;
    };
    for (int index = 0; index < 3; ++index) map.SetEnemyPos({0, 0, 0}, index);
    // Takes away the last of the three markers, index 2. Placing that index again below has to
    // bring it back.
    map.PlayerLeft();
    EXPECT_THAT(shown(), ElementsAre(true, true, false, false));
    map.SetEnemyPos({0, 0, 0}, 2);
    EXPECT_THAT(shown(), ElementsAre(true, true, true, false));
}

/// A car's race state, and its player's abilities: every ability of the catalogue, in versus.
std::pair<std::shared_ptr<RaceCarState>, std::shared_ptr<PlayerAbilities>> AllAbilities(
    const ConfigDatabase& database, float energy = 0.0f) {
    std::vector<AbilityData::Item> abilities;
    for (const auto& ability : database.Abilities()) abilities.emplace_back(ability);
    // Each ability gets its own cooldown slot, in the same order. The state is handed to
    // PlayerAbilities as a shared pointer, so writing car->energy in a test reaches the HUD
    // through the player.
    auto car = std::make_shared<RaceCarState>(
        RaceCarState{.energy = energy, .abilitiesCooldown = std::vector<float>(abilities.size())});
    auto player = std::make_shared<PlayerAbilities>(
        car, database.GetGameData().Mode(GameMode::Versus).ability, abilities, 5);
    return {std::move(car), std::move(player)};
}

TEST_F(Hud, TheNitroBarPulsesAndItsButtonsFlashEachTimeTheyFillAndRestBetween) {
    auto& view = Show<HudVersusView>();
    const auto [car, player] = AllAbilities(*game.configDatabase);
    view.Setup({.online = true});
    view.SetupAbilities(player);
    const NitroBar& bar = *view.energyBar;
    const Graphic& highlight = *view.abilityButtons.front()->highlight;
    // The second round shows that emptying the bar arms the pulse and the flash again. If they
    // fired just once in a race, only fill 1 would fail.
    for (int fill = 0; fill < 2; ++fill) {
        car->energy = 1.0f;
        Run(0.2);
        EXPECT_TRUE(bar.pulseRing->IsLive());
        EXPECT_GT(bar.holder->Scale().x, 1.01f) << fill;
        EXPECT_GT(highlight.Alpha(), 0.5f) << fill;
        // 0.4 s after filling, the flash is over although the energy is still full.
        Run(0.2);
        EXPECT_EQ(highlight.Alpha(), 0.0f) << fill;

        // A single step must take the ring away and put the scale back to exactly one, with no
        // fading out.
        car->energy = 0.0f;
        Step();
        EXPECT_FALSE(bar.pulseRing->IsLive());
        EXPECT_EQ(bar.holder->Scale(), Vector2::One) << fill;
    }
}

TEST_F(Hud, TheNitroBarShowsItsDrainForASecondAfterTheLastDrop) {
    auto& view = Show<HudVersusView>();
    const auto [car, player] = AllAbilities(*game.configDatabase);
    view.Setup({.online = true});
    view.SetupAbilities(player);
    // The colour of the cell that is only partly filled, which tells a filling bar from a draining one.
    const auto draining = [&] {
        for (UIRect* slot : view.energyBar->cellRow->ActiveChildren()) {
            for (UIRect* cell : slot->ActiveChildren()) {
                const Color color = cell->Owner().GetComponent<Graphic>()->GetColor();
                if (color.a < 1.0f) return color.WithAlpha(1.0f) == theme::Colors::Action;
            }
        }
        throw std::logic_error("no cell is partly filled");
    };
    car->energy = 0.5f;
    // Long enough for the change from the starting energy to settle before the steady colour is
    // read.
    Run(1.5);
    EXPECT_FALSE(draining()) << "a steady bar";
    car->energy = 0.3f;
    Run(0.5);
    EXPECT_TRUE(draining());
    // Counted from the first drop, this one comes at 0.5 s. The next check is at 1.2 s, past the
    // first drop's second but only 0.7 s into this one's. The last check, at 1.7 s, is 1.2 s after
    // this drop, so the drain has ended.
    car->energy = 0.25f;  // a later drop holds the drain a second longer
    Run(0.7);
    EXPECT_TRUE(draining());
    Run(0.5);
    EXPECT_FALSE(draining());
}

/// A way of earning energy that the test starts and stops itself.
class NamedReward final : public AEnergyReward {
public:
    explicit NamedReward(std::string text) : AEnergyReward({.feedbackText = std::move(text)}) {}

private:
    // Left empty so that no driving starts or ends the reward. The tests call
    // EnteredRewardCondition and ExitedRewardCondition on the calculator themselves.
    void CheckConditions(float, const RaceCarState&) override {}
};

TEST_F(Hud, EnergyTextsStackDownFromTheirPoolByTheirHeightAndSpacing) {
    auto& view = Show<HudVersusView>();
    const auto player = AllAbilities(*game.configDatabase).second;
    view.Setup({.online = true});
    NitroFloatingTextPool& pool = *view.energyTexts;
    // Set before the abilities are, and to a known value, as the expected places below are worked
    // out from it.
    pool.spacing = 20.0f;
    view.SetupAbilities(player);
    const std::array<NamedReward, 3> rewards{NamedReward("Drift"), NamedReward("Slipstream"),
                                             NamedReward("Overtake")};
    for (const NamedReward& reward : rewards)
        player->GetEnergyRewardCalculator().EnteredRewardCondition(reward, false, false);
    Run(0.5);  // past their entrance

    // Gathered by label in the order the rewards were entered, not in the order of the pool's
    // children, so that texts[slot] belongs to the reward of that slot.
    std::vector<const UIRect*> texts;
    for (const std::string_view text : {"Drift", "Slipstream", "Overtake"}) {
        for (UIRect* child : pool.GetRect().ActiveChildren()) {
            const auto* element = child->Owner().GetComponent<NitroFloatingTextElement>();
            if (element && element->messageLabel->Text() == text) texts.push_back(child);
        }
    }
    // Both checks are fatal because the lines below index the vector and divide by the height.
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_GT(texts[0]->Height(), 0.0f);
    // World bounds are in pixels while the spacing is in canvas units, so the ratio of the two
    // heights converts one to the other.
    const float pixels = texts[0]->WorldBounds().height / texts[0]->Height();  // a canvas unit's
    const float height = texts[0]->WorldBounds().height;
    const float top = pool.GetRect().WorldBounds().Max().y;
    for (size_t slot = 0; slot < texts.size(); ++slot) {
        const auto s = static_cast<float>(slot);
        // Neighbouring slots are a height and a spacing apart, and the row starts one spacing
        // above the pool's top edge. Slot 0 is at top + spacing, slot 1 at top - height, and slot
        // 2 at top - 2 * height - spacing.
        EXPECT_NEAR(texts[slot]->WorldBounds().Max().y, top - height * s - pool.spacing * pixels * (s - 1.0f),
                    0.5f)
            << "slot " << slot;
    }
    EXPECT_GT(texts[2]->WorldBounds().y, view.GetRect().WorldBounds().y + hud::BottomRowHeight)
        << "clear of the speedometer";
}

TEST_F(Hud, AnEnergyTextShownForTheFirstTimeInTheRaceAllocatesNothing) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    auto& view = Show<HudVersusView>();
    const auto player = AllAbilities(*game.configDatabase).second;
    view.Setup({.online = true});
    view.SetupAbilities(player);
    EnergyRewardCalculator& calculator = player->GetEnergyRewardCalculator();
    // Lets the freshly built view do its own first work, which would otherwise be charged to the
    // first text.
    AllocationsOver(30);
    for (const std::string_view text : calculator.FeedbackTexts()) {
        // Made before the count is read, since copying the text into the reward may itself
        // allocate.
        const NamedReward reward{std::string(text)};
        const uint64_t before = AllocationCount();
        calculator.EnteredRewardCondition(reward, false, false);
        // The call and the 30 frames after it go into one sum of two unsigned counts, which is 0
        // only if neither allocated.
        EXPECT_EQ(AllocationCount() - before + AllocationsOver(30), 0u) << text;
        calculator.ExitedRewardCondition(reward, true);
        AllocationsOver(120);  // till it has gone, before its reward does
    }
    // Every reward under way at once, so that each text of the pool shows for its first time.
    std::vector<std::unique_ptr<NamedReward>> rewards;
    for (const std::string_view text : calculator.FeedbackTexts())
        rewards.push_back(std::make_unique<NamedReward>(std::string(text)));
    // The rewards exist by now, so what is measured is the showing alone. One text at a time, as
    // above, may keep reusing the same element of the pool; all at once brings out the others.
    const uint64_t before = AllocationCount();
    for (const auto& reward : rewards) calculator.EnteredRewardCondition(*reward, false, false);
    EXPECT_EQ(AllocationCount() - before + AllocationsOver(30), 0u) << "with every text shown";
}

TEST_F(Hud, AGreyAbilitySaysWhetherTheEnergyOrAnEmpHoldsItBack) {
    auto& view = Show<HudVersusView>();
    const auto [car, player] = AllAbilities(*game.configDatabase, 1.0f);
    view.Setup({.online = true});
    view.SetupAbilities(player);
    const NitroButton& button = *view.abilityButtons.front();
    // Both the grey look and the word must be there, since the button could be grey for want of
    // energy too.
    const auto jammed = [&] { return button.disabledVisual->IsActiveInHierarchy() && ui.Shows("EMP"); };
    Step();
    EXPECT_FALSE(jammed());
    EXPECT_EQ(button.costLabel->GetColor(), theme::Colors::Text);

    // Hit by an EMP, whether the HUD hears of it or only the slot's own timer knows.
    player->DisableAllFor(1.0f);
    Step();
    EXPECT_TRUE(jammed());
    EXPECT_EQ(button.costLabel->GetColor(), theme::Colors::Text) << "the energy is not what is missing";
    player->Update(1.1f);
    Step();
    EXPECT_FALSE(jammed());
    for (const auto& each : view.abilityButtons) each->SetDisable(true);
    Step();
    EXPECT_TRUE(jammed());
    // Lifted before the energy is emptied, so that the last checks see a button held back by
    // energy alone.
    for (const auto& each : view.abilityButtons) each->SetDisable(false);

    car->energy = 0.0f;
    Step();
    EXPECT_FALSE(jammed());
    EXPECT_EQ(button.costLabel->GetColor(), theme::Colors::Danger);
}

TEST_F(Hud, TheRacesFirstAnnouncementOfALapOrOfTheLastAllocatesNothing) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    auto& view = Show<HudCommonView>();
    view.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), NullAssistPreferences()});
    AllocationsOver(30);
    // Of 3 laps, lap 2 brings the ordinary announcement and lap 3 the one for the last lap, so
    // each kind is measured at its first showing.
    for (const int lap : {2, 3}) {
        const uint64_t before = AllocationCount();
        view.ShowLapTip(lap, 3);
        EXPECT_EQ(AllocationCount() - before + AllocationsOver(30), 0u) << "lap " << lap;
    }
}

TEST_F(Hud, ARacersFlagIsReadWhenTheRacerJoins) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    auto& view = Show<HudVersusView>();
    view.PlayerJoined(2, "Mira", 1, "flags/kr", view.GetTransform(), false, {});
    // A racer far behind, whose tag and row the player first sees late in the race.
    const uint64_t before = AllocationCount();
    // Looking the picture up without allocating means that it was already loaded when the racer
    // joined.
    EXPECT_NE(Service<Sprites>().Find("flags/kr"), nullptr);
    EXPECT_EQ(AllocationCount() - before, 0u);
}

TEST_F(Hud, ARacersFlagFirstShownLateInTheRaceAllocatesNothing) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    auto& view = Show<HudVersusView>();
    view.Setup({.online = false});
    // The player's own tag hides under the low camera, and the row at the top shows the rival meanwhile.
    // One name for both, so that only the flag is new to the row.
    view.PlayerJoined(1, "Mira", 2, "flags/kr", view.GetTransform(), true, {});
    view.PlayerJoined(2, "Mira", 1, "flags/ph", view.GetTransform(), false, {});
    // The rival takes rank 1 here and the player takes it in the measured call, so both write to
    // the same row.
    view.UpdatePosList(2, 1, "flags/ph", "Mira", false);
    AllocationsOver(30);
    const uint64_t before = AllocationCount();
    view.UpdatePosList(1, 1, "flags/kr", "Mira", true);
    EXPECT_EQ(AllocationCount() - before + AllocationsOver(30), 0u) << "in the standings";
}

TEST_F(Hud, ARivalsTagAndAStandingsRowFirstShownLateInTheRaceAllocateNothing) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    auto& view = Show<HudVersusView>();
    view.Setup({.online = false});
    view.StartFilterPosList();
    // Some names, and the name of the player's own flag, are longer than a string holds without storage of
    // its own.
    struct Entrant {
        std::string_view name, flag;
    };
    // The player comes first. The loops below number the entrants from 1 in this order, and the
    // rank formula relies on it.
    constexpr std::array<Entrant, 8> Field{{{"Player", "icons/flag_world"},
                                            {"Valentina Okoro", "flags/ph"},
                                            {"Mira Lindqvist-Sato", "flags/kr"},
                                            {"Okoro", "flags/ch"},
                                            {"Ana", "flags/cl"},
                                            {"Lind", "flags/se"},
                                            {"Haruto Watanabe", "flags/jp"},
                                            {"Sato", "flags/br"}}};
    for (ClientId id = 1; const Entrant& entrant : Field) {
        view.PlayerJoined(id, entrant.name, id, entrant.flag, view.GetTransform(), id == Player, {});
        ++id;
    }
    // The player's place, and the standings as they list it; the rivals keep their order.
    const auto standings = [&](int playerRank) {
        view.SetPositionText(playerRank);
        for (ClientId id = 1; const Entrant& entrant : Field) {
            // Rivals at or above the player's place move up by one to make room. With the player
            // at 4, ids 2, 3 and 4 get ranks 1, 2 and 3, and ids 5 to 8 keep theirs, so each rank
            // from 1 to 8 is given once.
            const int rank = id == Player ? playerRank : static_cast<int>(id) - (id <= playerRank);
            view.UpdatePosList(id, rank, entrant.flag, entrant.name, id == Player);
            ++id;
        }
    };
    std::vector<PlayerTagHud*> tags;
    for (SceneObject* child : view.tagLayer->Owner().Children()) {
        if (auto* tag = child->GetComponent<PlayerTagHud>(); tag && tag->IsOpponent()) tags.push_back(tag);
    }
    // One tag for each entrant but the player, so 7. Fatal, because front() is used below.
    ASSERT_EQ(tags.size(), Field.size() - 1);
    // Ahead of the field, with the tag of the longest name over its car and then at the edge, so that the
    // canvas's own storage has held as much before.
    std::ranges::sort(tags, std::greater{}, [](PlayerTagHud* tag) { return tag->name->Text().size(); });
    standings(1);
    // A tag has one look for a car in view and another for a car off the screen. Exactly one of
    // them is switched on, as the test stands in for the car's movement.
    const auto show = [](PlayerTagHud& tag, bool overCar) {
        tag.inScreen->SetVisible(overCar);
        tag.outScreen->SetVisible(!overCar);
    };
    for (const bool overCar : {true, false}) {
        show(*tags.front(), overCar);
        AllocationsOver(30);
    }
    // Starting from first place, the player drops to 4, then to last at 8, then climbs to 2, so
    // rows change their entries in both directions.
    for (const int playerRank : {4, 8, 2}) {
        const uint64_t before = AllocationCount();
        standings(playerRank);
        EXPECT_EQ(AllocationCount() - before + AllocationsOver(30), 0u) << "standings at " << playerRank;
    }
    // Each rival's tag in turn, as the car comes into view and as it drops out of it.
    for (PlayerTagHud* previous = tags.front(); PlayerTagHud * tag : tags | std::views::drop(1)) {
        previous->Owner().SetActive(false);
        for (const bool overCar : {true, false}) {
            show(*tag, overCar);
            EXPECT_EQ(AllocationsOver(2), 0u)
                << tag->name->Text() << (overCar ? " over its car" : " at the edge");
        }
        previous = tag;
    }
}

TEST_F(Hud, EachAbilityFirstShownOnARivalsTagOrRowAllocatesNothing) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    // Joined before and after the abilities are known, as either may come first.
    for (const bool joinsFirst : {true, false}) {
        auto& view = Show<HudVersusView>();
        const auto [car, player] = AllAbilities(*game.configDatabase);
        view.Setup({.online = false});
        // Kept as a function so that the same two racers can join either before or after
        // SetupAbilities.
        const auto join = [&] {
            view.PlayerJoined(1, "Mira", 2, "flags/kr", view.GetTransform(), true, {});
            view.PlayerJoined(2, "Anouk", 1, "flags/nl", view.GetTransform(), false, {});
        };
        if (joinsFirst) join();
        view.SetupAbilities(player);
        if (!joinsFirst) join();
        // Repeats what a race does each frame, the rival's tag and both standings rows being
        // updated, and returns what the frame that follows allocates.
        const auto frame = [&] {
            view.UpdateTagPos(2, 1, 10.0f);
            view.UpdatePosList(2, 1, "flags/nl", "Anouk", false);
            view.UpdatePosList(1, 2, "flags/kr", "Mira", true);
            return AllocationsOver(1);
        };
        auto* tag = SceneObject::FindComponent<PlayerTagHud>();
        ASSERT_NE(tag, nullptr);
        // The tag's on-screen look is switched on by hand, so that an ability's icon has somewhere
        // to show.
        tag->inScreen->SetVisible(true);
        // Thirty frames let names, flags and tags finish their first drawing, leaving the
        // ability's icon as the one new thing.
        for (int settle = 0; settle < 30; ++settle) frame();
        for (const AbilityState& ability : player->AbilitiesStates()) {
            const uint64_t before = AllocationCount();
            view.ShowAbility(2, *ability.Ability().Data());
            // Read right after the call, before any frame runs, so the frames' own allocations are
            // added below and not counted twice.
            uint64_t allocations = AllocationCount() - before;
            for (int shown = 0; shown < 2; ++shown) allocations += frame();
            EXPECT_EQ(allocations, 0u)
                << ability.Ability().Data()->iconActivating << (joinsFirst ? "" : ", joined later");
            // Guards the measurement: if the ability had not appeared on the tag, the zero above
            // would prove nothing.
            ASSERT_TRUE(tag->ability->Owner().Parent()->IsActive());
            // Gone again before the next, as its few seconds run out.
            for (int frames = 0; frames < 200; ++frames) frame();
        }
        // The old view has to be gone before the second round, or FindComponent could return a tag
        // that belongs to it. The step lets the destruction take effect.
        view.Owner().Destroy();
        Step();
    }
}

TEST_F(Hud, TheNitroBarsPulseRingHasItsMeshBeforeItFirstShows) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    auto& view = Show<HudVersusView>();
    const auto [car, player] = AllAbilities(*game.configDatabase);
    view.Setup({.online = true});
    view.SetupAbilities(player);
    AllocationsOver(30);
    Graphic& ring = *view.energyBar->pulseRing;
    // If the ring had already been shown, its mesh would exist for that reason and the check below
    // would prove nothing.
    ASSERT_FALSE(ring.IsLive());
    // What the first frame that shows it builds.
    const uint64_t before = AllocationCount();
    // Asks for the mesh at the canvas's present scale. It must have triangles and cost nothing,
    // which holds only if it was built while the ring was still hidden.
    EXPECT_FALSE(ring.CurrentMesh(Service<Canvas>().PixelsPerUnit()).indices.empty());
    EXPECT_EQ(AllocationCount() - before, 0u);
}

TEST_F(Hud, ARacersLatencyLightsOneBarWhenBadAndAllFourWhenExcellent) {
    auto& view = Show<HudVersusView>();
    view.PlayerJoined(2, "Mira", 1, "flags/se", view.GetTransform(), false, {});
    // The racer joined at place 1, so its row is looked up by that place and not by its id, 2.
    LatencyIcon& icon = *view.RowOf(1)->latencyIcon;
    // With a bad latency the last bar is unlit, which makes its colour the reference for an empty
    // bar.
    icon.Setup(LatencyClass::Bad);
    const Color empty = icon.bars.back()->GetColor();
    std::vector<Color> shades;
    for (const auto [seconds, lit] : {std::pair{0.6f, 1}, {0.4f, 2}, {0.2f, 3}, {0.05f, 4}}) {
        icon.Setup(GetLatency(seconds));
        for (int bar = 0; bar < 4; ++bar) {
            const Color color = icon.bars[static_cast<size_t>(bar)]->GetColor();
            // The first bars are lit and the rest are empty. At 0.4 s two are lit, so bars 0 and 1
            // must differ from the empty colour and bars 2 and 3 must equal it.
            EXPECT_EQ(color == empty, bar >= lit) << seconds << " s, bar " << bar;
            if (bar > 0 && bar < lit) EXPECT_EQ(color, icon.bars[0]->GetColor());
        }
        // Checked before this class's colour is added to the list, which would otherwise find
        // itself.
        EXPECT_THAT(shades, testing::Not(testing::Contains(icon.bars[0]->GetColor())))
            << "each class has a colour of its own";
        shades.push_back(icon.bars[0]->GetColor());
    }
}

TEST_F(Hud, TheLoadingScreenListsTheGridByPowerAndCallsThePlayerYou) {
    const ConfigDatabase& database = *game.configDatabase;
    std::vector<MatchProfile> racers{{.playerName = "Strong"},
                                     {.playerName = "<b>First</b>"},
                                     {.publicId = game.privateProfile->publicId, .playerName = "Valentina"}};
    for (MatchProfile& racer : racers) racer.selectedDeck.car.id = database.Cars()[0]->id;
    // Only this racer gets a power of its own. The list runs from the weakest to the strongest, so
    // the racer given first ends up last, and the two with equal power keep the order they were
    // given in.
    racers[0].selectedDeck.power = 900;
    // All three drive the same car, so the paint is the one thing that can make the first picture
    // differ from the second.
    racers[1].selectedDeck.paintId = database.Paints()[2]->id;
    const auto tour = database.GetFirstTour();
    const auto popUp = factory.CreateRaceLoadingPopUp(tour->config->tracks[0].trackId, tour->id, racers);
    popUp->Present(false);

    std::vector<std::string> names, cars;
    for (UIRect* row : popUp->GetView().playersPanel->ActiveChildren()) {
        names.push_back(row->Owner().GetComponent<RaceLoadingPlayerView>()->name->PlainText());
        cars.push_back(row->Owner().GetComponent<RaceLoadingPlayerView>()->carImage->SpriteName());
    }
    EXPECT_THAT(names, ElementsAre("<b>First</b>", "You", "Strong"));
    EXPECT_EQ(cars[0], CarPicture(database, racers[1].selectedDeck)) << "each car in its own looks";
    EXPECT_NE(cars[0], cars[1]);
    EXPECT_EQ(ui.TextOf("Laps"), std::to_string(tour->config->tracks[0].laps));

    // An id that no car in the catalogue has. The error must name the racer concerned, so that the
    // bad entry can be found.
    racers[0].selectedDeck.car.id = UniqueId::Generate();
    EXPECT_THAT([&] { factory.CreateRaceLoadingPopUp(tour->config->tracks[0].trackId, tour->id, racers); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("Strong")));
}

TEST_F(Hud, TheRaceOverPanelListsTheRacersByRankUnderThePlayersPlaceAndLightsThePlayersLine) {
    RaceState race{.currentState = RaceState::State::Finished};
    // Pairs of id and rank, deliberately out of order. Rank 0 stands for no rank: id 3 is listed
    // after ranks 1, 2 and 3 and so reads "4th". The player is id 1, in third place.
    for (const auto [id, rank] : {std::pair<ClientId, int>{1, 3}, {2, 1}, {3, 0}, {4, 2}}) {
        race.carStates.emplace(id,
                               std::make_shared<RaceCarState>(RaceCarState{.rank = rank, .clientId = id}));
    }
    auto& panel = theme::Spawn(Show<HudCommonView>().GetRect(), BuildRaceOverPanel);
    // Four rows are expected below, so the second call must replace the first one's rows and not
    // add to them.
    for (int setup = 0; setup < 2; ++setup) panel.Setup(race, 1);  // as a panel that is shown again

    EXPECT_EQ(panel.localPlace->PlainText(), "3rd");
    std::vector<std::string> places;
    std::vector<Color> backgrounds;
    for (UIRect* row : panel.rows->ActiveChildren()) {
        const auto& line = *row->Owner().GetComponent<RankingElement>();
        places.push_back(line.position->PlainText());
        backgrounds.push_back(line.background->GetColor());
    }
    EXPECT_THAT(places, ElementsAre("1st", "2nd", "3rd", "4th")) << "a car without a rank comes last";
    ASSERT_EQ(backgrounds.size(), 4u);
    EXPECT_NE(backgrounds[2], backgrounds[0]);
    // Together with the count below: rows use one of two colours, and the player's colour, at
    // index 2 for third place, occurs once.
    EXPECT_THAT(backgrounds, testing::Each(testing::AnyOf(backgrounds[0], backgrounds[2])));
    EXPECT_EQ(std::ranges::count(backgrounds, backgrounds[2]), 1);
}

TEST_F(Hud, TheTimeTrialPanelListsTheLapsOfTheFirstRacerOnly) {
    RaceState race{.currentState = RaceState::State::Finished};
    auto& laps = race.raceEndLapTimes.emplace();
    // Racer 4 is entered first and has the higher id and the slower laps, so the rows below cannot
    // come from picking the lowest id or the best times.
    laps.emplace(ClientId{4}, std::vector{52.871f, 48.216f, 49.03f});
    laps.emplace(ClientId{2}, std::vector{47.5f, 47.5f});
    auto& panel = theme::Spawn(Show<HudCommonView>().GetRect(), BuildRaceOverTimeTrialPanel);
    // Three rows are expected after two calls, so laps from the first call must not remain.
    for (int setup = 0; setup < 2; ++setup) panel.Setup(race);

    std::vector<std::string> rows;
    for (UIRect* row : panel.laps->ActiveChildren()) {
        const auto& lap = *row->Owner().GetComponent<LapElement>();
        rows.push_back(lap.lapLabel->PlainText() + " " + lap.timeLabel->PlainText());
    }
    EXPECT_THAT(rows,
                ElementsAre("1 " + Utils::FormatRaceTime(52.871f), "2 " + Utils::FormatRaceTime(48.216f),
                            "3 " + Utils::FormatRaceTime(49.03f)));
}

TEST_F(Hud, TheRevCounterShowsTheGearAndSweepsItsNeedleClockwiseToTheTopOfTheLastGear) {
    CarInfo info = CarFactory::GetMockCarInfo();
    info.topSpeed = 50.0f;
    ICar& car = CarFactory().CreateICar({.info = info}, {});
    // Six gears with the same limits, so the dial should read 8000 at top speed in sixth and 2000
    // at a standstill in first.
    auto& engine = SceneObject::Create("Engine").AddComponent<CarEngineSimulation>(
        std::vector(6, CarEngineSimulation::GearRpmLimits{2000, 8000}));
    // The simulation is tied to the car before the display is given it, since the display gets its
    // gear and revs from there.
    engine.Init(car);
    auto& display = theme::Spawn(Show<HudCommonView>().GetRect(), BuildRpmDisplay);
    display.Setup(engine);
    const auto driveAt = [&](float speed) {
        car.Rb().velocity = Vector3::Forward * speed;
        Run(1.0f);  // past the glide of each shift
        return display.needle->Rotation();
    };

    // Top speed comes first, so that the standstill below has to bring the needle back as well as
    // shift down to first gear.
    EXPECT_NEAR(driveAt(info.topSpeed), RpmDisplay::NeedleAtTop, 0.5f);
    EXPECT_EQ(display.gear->PlainText(), "6");
    EXPECT_EQ(display.rpm->PlainText(), "8000");
    // The dial counts from 0 and not from the gear's lower limit: 2000 / 8000 = 0.25 of the sweep,
    // so the needle stands off its rest even when the car is still.
    EXPECT_NEAR(driveAt(0.0f),
                RpmDisplay::NeedleAtRest - 0.25f * (RpmDisplay::NeedleAtRest - RpmDisplay::NeedleAtTop), 0.5f)
        << "a quarter of the way round at the first gear's 2000 rpm";
    EXPECT_EQ(display.gear->PlainText(), "1");
}

}  // namespace
}  // namespace velkor
