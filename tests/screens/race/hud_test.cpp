/*
 * Runs the HUD through whole offline races and, in the later tests, through single views set up by
 * hand. The race tests call LoadRace, then CountDown, and wait with RunUntil for a state of the
 * race or a text on screen, since bots and cars take their own time. The view tests skip the race:
 * they Show a view, call its Setup and feed it values directly. Results are read as a player would
 * see them, by visible texts and names, along with counters kept by the fixture such as menuLoads
 * and abilitiesSent.
 */
#include "car/abilities/player_abilities.h"
#include "car/assists/assist_preferences.h"
#include "data/config_database.h"
#include "data/match/match_profile.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/label.h"
#include "engine/input/screen.h"
#include "foundation/module_data.h"
#include "metagame/profile/private_profile.h"
#include "race/controllers/circuit_game_controller.h"
#include "screens/race/common/hud_common_view.h"
#include "screens/race/controls/hud_input_view.h"
#include "screens/race/hud_kit.h"
#include "screens/race/versus/hud_versus_view.h"
#include "tests/platform/system/fake_device.h"
#include "tests/race/race_test_base.h"
#include "tests/screens/race/hud_test_base.h"
#include "ui/theme/tokens.h"

namespace velkor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

TEST_F(Hud, FollowsAVersusRaceFromThePreviewToTheFinalPlace) {
    // Has to be replaced before LoadRace, which hands client over to the race. With it the
    // player's car is driven without key presses and can finish.
    client.inputHandlerFactory = std::make_shared<BotInputHandlerFactory>();
    LoadRace(GameMode::Versus, 5, 2);
    EXPECT_EQ(ui.TextOf("Laps"), "2 laps");
    CountDown();
    Step(2);
    EXPECT_FALSE(ui.IsVisible("TrackName"));
    // The player starts behind the five bots, so the rank is 6 of 6 and the window of three
    // neighbours ends at the last place: 4, 5, 6.
    EXPECT_EQ(ui.TextOf("Rank") + "/" + ui.TextOf("Racers"), "6/6");
    EXPECT_THAT(ListedRanks(), ElementsAre(4, 5, 6));

    // Pressed straight after the start, before the wait for energy, so nothing may be sent.
    ui.TapKey(Key::Digit1);
    EXPECT_THAT(abilitiesSent, IsEmpty());
    ASSERT_TRUE(RunUntil([&] { return race->CurrentState().FindCar(Player)->energy > 0.9f; }, 120.0));
    // Digit2 stands for slot 1, as slots count from zero. Two presses in a row must send it only
    // once.
    ui.TapKey(Key::Digit2);
    ui.TapKey(Key::Digit2);
    EXPECT_THAT(abilitiesSent, ElementsAre(1));

    ASSERT_TRUE(RunUntil([&] { return race->CurrentState().FindCar(Player)->finished; }, 300.0));
    // Gives the race its own state back as it would arrive over the network, with the player's
    // finish in it, before the final place is read.
    race->SyncRaceState(OverTheWire(race->CurrentState()));
    Run(10.0);
    EXPECT_THAT(ui.TextOf("FinalPosition"),
                testing::StartsWith(std::to_string(race->CurrentState().FindCar(Player)->rank)));
    EXPECT_FALSE(ui.IsVisible("Speed"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Hud, ATimeTrialEndsWithItsLapsAndLeadsToTheMenu) {
    client.inputHandlerFactory = std::make_shared<BotInputHandlerFactory>();
    LoadRace(GameMode::TimeTrial, 0, 2);
    CountDown();
    // Both conditions must hold in the same frame, so the tip is caught while it announces the
    // second lap of two.
    ASSERT_TRUE(RunUntil([&] { return ui.IsVisible("LapTip") && ui.TextOf("Laps") == "2/2"; }, 120.0));
    EXPECT_EQ(ui.TextOf("LapTip"), "Final lap");
    // The race shows its results by itself as it ends.
    ASSERT_TRUE(RunUntil([&] { return IsOver(); }, 120.0));
    ASSERT_TRUE(RunUntil([&] { return ui.IsVisible("general.continue"); }));
    EXPECT_EQ(ui.Find("LapElement").ParentRect()->ActiveChildren().size(), 2u);
    ui.Click("general.continue");
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FALSE(uiContext.popUpManager->IsShowing());
}

TEST_F(Hud, EscapeAsksThenDeclinesAndGivingUpLeavesForTheMenu) {
    LoadRace(GameMode::Versus, 1);
    CountDown();
    // The first Escape opens the question and the second answers it with no, so no menu may load.
    // Back leads to the same question, and only Yes leaves.
    ui.TapKey(Key::Escape);
    Run(0.3);
    EXPECT_TRUE(ui.Shows("Leave race?"));
    ui.TapKey(Key::Escape);
    EXPECT_FALSE(uiContext.popUpManager->IsShowing());
    EXPECT_EQ(menuLoads, 0);

    ui.Click("Back");
    ui.Click("Yes");
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(Hud, ARaceThatWasLeftDuringItsPreviewLeavesNoHudToTheNext) {
    LoadRace(GameMode::Versus, 3);
    // Released before CountDown, while the first race is still in its preview.
    race->Release();
    LoadRace(GameMode::Versus, 1);
    CountDown();
    Step(2);
    EXPECT_EQ(ui.TextOf("Racers"), "2");
    // A HUD left over from the first race would show in these two checks: four racers instead of
    // two, or the timer's text on screen twice.
    EXPECT_EQ(std::ranges::count(ui.Texts(), ui.TextOf("Timer")), 1);
}

TEST_F(Hud, ARaceRunsOnQuietlyWhenAnotherScreenReplacesItsHud) {
    LoadRace(GameMode::Versus, 1);
    CountDown();
    uiContext.navigator->GotoState(GameStateId::RaceFinished);
    Run(1.0);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Hud, EnergyRewardsAreNamedCountedAndTheirTextsReused) {
    client.inputHandlerFactory = std::make_shared<BotInputHandlerFactory>();
    LoadRace(GameMode::Versus, 5);
    CountDown();
    ASSERT_TRUE(RunUntil([&] { return ui.Shows("Slipstream"); }));
    EXPECT_THAT(ui.Texts(), Not(Contains(StartsWith("+")))) << "an amount alone, with no sign";
    // Taken while a reward is on screen. Its parent holds all the floating texts, so the number of
    // children tells whether old ones are used again: after a minute of racing there may be four
    // at most.
    const SceneObject& pool = *ui.Find("NitroFloatingTextElement").Owner().Parent();
    ASSERT_TRUE(RunUntil([&] { return !ui.IsVisible("NitroFloatingTextElement"); }));
    Run(60.0);
    EXPECT_LE(pool.Children().size(), 4u);
}

TEST_F(Hud, TheAssistPanelNamesEachLevelAsItsSettingDoes) {
    struct Chosen final : IAssistPreferences {
        // Ignores which assist is asked about, so one level applies to the whole panel. That
        // brings out the difference in wording: level 1 is "Low" for steering but "On" for the
        // racing line.
        int GetCachedAssistLevel(const AssistEntryConfigData&) const override { return level; }
        int level = 1;
    };
    Chosen chosen;
    auto& view = Show<HudCommonView>();
    for (const auto& [level, steering, racingLine] :
         {std::tuple{0, "Off", "Off"}, {1, "Low", "On"}, {2, "High", ""}}) {
        chosen.level = level;
        view.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), chosen});
        const auto& tips = view.assistTipController->assistTips;
        EXPECT_EQ(tips.at(Assist::Steering).state->Text(), steering) << level;
        if (*racingLine) EXPECT_EQ(tips.at(Assist::GuideArrow).state->Text(), racingLine) << level;
    }
}

TEST_F(Hud, TheNoticesThatMayComeTogetherStandApart) {
    auto& common = Show<HudCommonView>();
    common.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), NullAssistPreferences()});
    common.SetRaceHud(true);
    common.waitingPanel->SetActive(false);
    auto& input = Show<HudInputView>();
    input.Setup({ControlType::Keyboard, true, true});
    auto& versus = Show<HudVersusView>();
    versus.Setup({});
    common.ShowLapTip(2, 3);
    input.Scheme().CallBrakeAttention(1.0f);
    versus.ShowFirstPlayerFinished();
    // The waits add up, so the second look comes 3.5 seconds after the notices were raised.
    for (const double wait : {0.5, 3.0}) {  // the winner's notice, then the count to the end
        Run(wait);
        std::vector<std::pair<std::string, Rect>> texts;
        for (Label* label : Service<Canvas>().Root().Owner().GetComponentsInChildren<Label>()) {
            // Skips labels that are faded out or have no ink. The rest are shrunk by one on each
            // side, so texts that merely touch do not count as overlapping.
            if (label->Alpha() > 0.05f && !label->InkBounds().IsEmpty())
                texts.emplace_back(label->PlainText(), label->InkBounds().Expanded(-1.0f));
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            // Starting after i compares each pair once and no label with itself.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].second.Overlaps(texts[j].second))
                    << texts[i].first << " / " << texts[j].first;
        }
    }
}

TEST_F(Hud, TheCountdownSoundsThreeBeepsAndOneStart) {
    struct Beeper final : HUDAudioPlayer {
        // Counts calls to this one method, which the HUD uses for the numbers and for the start
        // alike: 3, 2, 1 and "Go!" make the four expected below.
        void PlayCountDownBeep() override { ++sounds; }
        int sounds = 0;
    };
    auto& beeper = SceneObject::Create("Audio").AddComponent<Beeper>();
    auto& view = Show<HudCommonView>();
    view.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), NullAssistPreferences(), &beeper});
    view.StartCountDown(8.0f, false);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 500; ++frame, Step()) {
        // Adds a text only when it differs from the last one, so many frames of "3" give a single
        // entry and the list holds the order of changes.
        if (ui.IsVisible("Countdown") && (shown.empty() || shown.back() != ui.TextOf("Countdown")))
            shown.push_back(ui.TextOf("Countdown"));
    }
    EXPECT_THAT(shown, ElementsAre("3", "2", "1", "Go!"));
    EXPECT_EQ(beeper.sounds, 4);
    EXPECT_FALSE(ui.IsVisible("Countdown"));
}

TEST_F(Hud, ALapIsAnnouncedForTwoSecondsAndTheNextAnewEvenWhileTheLastFades) {
    auto& view = Show<HudCommonView>();
    view.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), NullAssistPreferences()});
    const Label& tip = *view.lappedTip;
    // Covers both ways a tip can follow another: lap 3 comes while the tip of lap 2 is half faded,
    // and the second lap 2 comes after the tip has gone. Either way it must start again at full
    // alpha.
    for (const int lap : {2, 3, 2}) {
        view.ShowLapTip(lap, 3);
        EXPECT_EQ(ui.TextOf("LapTip"), lap == 3 ? "Final lap" : "Lap\n2 / 3");
        EXPECT_EQ(tip.Alpha(), 1.0f);
        Run(0.9);
        EXPECT_EQ(tip.Alpha(), 1.0f) << lap;
        // At 1.5 seconds the tip is halfway through its fade: full until about 1.0, gone by 2.0.
        // The last 0.6 takes lap 3 to 2.1 seconds, just past the end.
        Run(0.6);
        EXPECT_NEAR(tip.Alpha(), 0.5f, 0.05f) << lap;
        if (lap == 2) continue;  // the next lap comes while this one fades
        Run(0.6);
        EXPECT_FALSE(ui.IsVisible("LapTip")) << lap;
    }
}

TEST_F(Hud, TheSpeedReadsInTheRegionsUnitAndTheTimesInMinutesSecondsAndThousandths) {
    FakeDevice& device = FakeDevice::Install(world);
    auto& view = Show<HudCommonView>();
    for (const auto& [region, unit, speed] : {std::tuple{"ES", "km/h", "54"}, {"US", "mph", "33"}}) {
        device.region = region;
        // Raised after the region changes and before Setup, so the second pass has to turn the
        // same view from km/h to mph.
        world.PauseChanged.Raise(false);
        view.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), NullAssistPreferences()});
        view.SetSpeedText(10.0f);
        EXPECT_EQ(view.speedMetricLabel->Text(), unit);
        // Both texts come from the same 10.0: 54 km/h is about 33.6 mph, and the text must read
        // 33, not 34.
        EXPECT_EQ(ui.TextOf("Speed"), speed) << unit;
    }
    // 83.25 is one minute and 23.25 seconds. Quarters and halves are exact in a float, so the
    // thousandths cannot be off by rounding. A last lap of zero stands for none and gives dashes.
    view.SetTimerText(83.25f);
    view.SetLastLapText(0.0f);
    view.SetBestLapText(61.5f);
    EXPECT_EQ(ui.TextOf("Timer"), "01:23.250");
    EXPECT_EQ(view.lastLap->Text(), "--:--:---") << "no lap driven yet";
    EXPECT_EQ(view.bestLap->Text(), "01:01.500");
}

}  // namespace
}  // namespace velkor
