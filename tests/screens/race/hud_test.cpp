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
#include "screens/race/cards/card_controllers.h"
#include "screens/race/common/hud_common_view.h"
#include "screens/race/controls/control_tip.h"
#include "screens/race/controls/hud_input_view.h"
#include "screens/race/hud_kit.h"
#include "screens/race/tutorial/hud_tutorial_view.h"
#include "screens/race/versus/hud_versus_view.h"
#include "screens/race/versus/nitro_button.h"
#include "screens/race/versus/player_tag_hud.h"
#include "screens/race/versus/position_tag.h"
#include "screens/race/versus/race_tag_data.h"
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

class Hud : public HudTest {
public:
    template <class T>
    T& Show() {
        T& view = uiContext.loader->LoadView<T>();
        view.Present(false);
        return view;
    }

    std::vector<int> ListedRanks() {
        std::vector<int> ranks;
        for (int rank = 1; rank <= AGameController::MaxCars; ++rank) {
            if (ui.IsVisible("Position" + std::to_string(rank))) ranks.push_back(rank);
        }
        return ranks;
    }

    bool IsOver() const { return race->CurrentState().IsOver(); }
};

TEST_F(Hud, FollowsAVersusRaceFromThePreviewToTheFinalPlace) {
    client.inputHandlerFactory = std::make_shared<BotInputHandlerFactory>();
    LoadRace(GameMode::Versus, 5, 2);
    EXPECT_EQ(ui.TextOf("Laps"), "2 laps");
    CountDown();
    Step(2);
    EXPECT_FALSE(ui.IsVisible("TrackName"));
    EXPECT_EQ(ui.TextOf("Rank") + "/" + ui.TextOf("Racers"), "6/6");
    EXPECT_THAT(ListedRanks(), ElementsAre(4, 5, 6));

    ui.TapKey(Key::Digit1);
    EXPECT_THAT(abilitiesSent, IsEmpty());
    ASSERT_TRUE(RunUntil([&] { return race->CurrentState().FindCar(Player)->energy > 0.9f; }, 120.0));
    ui.TapKey(Key::Digit2);
    ui.TapKey(Key::Digit2);
    EXPECT_THAT(abilitiesSent, ElementsAre(1));

    ASSERT_TRUE(RunUntil([&] { return race->CurrentState().FindCar(Player)->finished; }, 300.0));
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

TEST_F(Hud, EscapeAsksThenDeclinesAndGivingUpTakesLastPlace) {
    LoadRace(GameMode::Versus, 1);
    CountDown();
    ui.TapKey(Key::Escape);
    Run(0.3);
    EXPECT_TRUE(ui.Shows("Leave race?"));
    ui.TapKey(Key::Escape);
    EXPECT_FALSE(uiContext.popUpManager->IsShowing());
    EXPECT_EQ(menuLoads, 0);

    ui.Click("Back");
    ui.Click("Yes");
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(game.privateProfile->matchRewards.lastPosition,
              game.configDatabase->GetGameData().Mode(GameMode::Versus).maxPlayers);
}

TEST_F(Hud, ARaceThatWasLeftDuringItsPreviewLeavesNoHudToTheNext) {
    LoadRace(GameMode::Versus, 3);
    race->Release();
    LoadRace(GameMode::Versus, 1);
    CountDown();
    Step(2);
    EXPECT_EQ(ui.TextOf("Racers"), "2");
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
    const SceneObject& pool = *ui.Find("NitroFloatingTextElement").Owner().Parent();
    ASSERT_TRUE(RunUntil([&] { return !ui.IsVisible("NitroFloatingTextElement"); }));
    Run(60.0);
    EXPECT_LE(pool.Children().size(), 4u);
}

TEST_F(Hud, TheAssistPanelNamesEachLevelAsItsSettingDoes) {
    struct Chosen final : IAssistPreferences {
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
    for (const double wait : {0.5, 3.0}) {  // the winner's notice, then the count to the end
        Run(wait);
        std::vector<std::pair<std::string, Rect>> texts;
        for (Label* label : Service<Canvas>().Root().Owner().GetComponentsInChildren<Label>()) {
            if (label->Alpha() > 0.05f && !label->InkBounds().IsEmpty())
                texts.emplace_back(label->PlainText(), label->InkBounds().Expanded(-1.0f));
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].second.Overlaps(texts[j].second))
                    << texts[i].first << " / " << texts[j].first;
        }
    }
}

TEST_F(Hud, TheCountdownSoundsThreeBeepsAndOneStart) {
    struct Beeper final : HUDAudioPlayer {
        void PlayCountDownBeep() override { ++sounds; }
        int sounds = 0;
    };
    auto& beeper = SceneObject::Create("Audio").AddComponent<Beeper>();
    auto& view = Show<HudCommonView>();
    view.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), NullAssistPreferences(), &beeper});
    view.StartCountDown(8.0f, false);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 500; ++frame, Step()) {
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
    for (const int lap : {2, 3, 2}) {
        view.ShowLapTip(lap, 3);
        EXPECT_EQ(ui.TextOf("LapTip"), lap == 3 ? "Final lap" : "Lap\n2 / 3");
        EXPECT_EQ(tip.Alpha(), 1.0f);
        Run(0.9);
        EXPECT_EQ(tip.Alpha(), 1.0f) << lap;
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
        world.PauseChanged.Raise(false);
        view.Setup({{}, 3, true, game.configDatabase->GetAssistConfig(), NullAssistPreferences()});
        view.SetSpeedText(10.0f);
        EXPECT_EQ(view.speedMetricLabel->Text(), unit);
        EXPECT_EQ(ui.TextOf("Speed"), speed) << unit;
    }
    view.SetTimerText(83.25f);
    view.SetLastLapText(0.0f);
    view.SetBestLapText(61.5f);
    EXPECT_EQ(ui.TextOf("Timer"), "01:23.250");
    EXPECT_EQ(view.lastLap->Text(), "--:--:---") << "no lap driven yet";
    EXPECT_EQ(view.bestLap->Text(), "01:01.500");
}

TEST_F(Hud, TheMinimapFitsTheTrackPlacesMarkersByItsLatestDrawingAndDropsALeaversMarker) {
    Minimap& map = *Show<HudCommonView>().minimap;
    const std::vector<Vector3> track{{0, 0, 0}, {400, 0, 0}, {400, 0, 200}, {0, 0, 200}, {0, 0, 0}};
    const auto markerAt = [&](Vector3 position) {
        map.SetPlayerPos(position);
        return map.playerMarker->Shift();
    };
    // The far corner sits at the origin, and the drawing's longer side is the map's size.
    const auto drawing = [&] {
        EXPECT_EQ(markerAt({400, 0, 200}), map.origin);
        EXPECT_EQ(map.finishMarker->Shift(), markerAt({0, 0, 0}));
        return map.origin - markerAt({0, 0, 0});
    };
    for (int build = 0; build < 2; ++build) {  // as a HUD that is used again
        map.CreateMinimap(track);
        EXPECT_EQ(drawing(), (Vector2{map.miniMapSize, map.miniMapSize / 2.0f}));
    }
    const Vector2 corner = markerAt({0, 0, 0});
    EXPECT_LE(std::abs(corner.x), hud::MinimapSize.x / 2.0f);
    EXPECT_LE(std::abs(corner.y), hud::MinimapSize.y / 2.0f);

    Service<Screen>().Resize(1440, 540);  // half as wide again as the templates' screen
    for (int build = 0; build < 2; ++build) {
        map.CreateMinimap(track);
        EXPECT_NEAR(drawing().x, 1.5f * map.miniMapSize, 0.01f);
    }

    map.CreateTrackSection(track, 0, 2);
    EXPECT_NEAR(map.origin.x - markerAt({200, 0, 0}).x, 0.75f * map.miniMapSize, 0.01f)
        << "a section is drawn to the map's size";

    const auto shown = [&] {
        std::vector<bool> markers;
        for (const auto& marker : map.opponentMarkers | std::views::take(4))
            markers.push_back(marker->IsLive());
        return markers;
    };
    for (int index = 0; index < 3; ++index) map.SetEnemyPos({0, 0, 0}, index);
    map.PlayerLeft();
    EXPECT_THAT(shown(), ElementsAre(true, true, false, false));
    map.SetEnemyPos({0, 0, 0}, 2);
    EXPECT_THAT(shown(), ElementsAre(true, true, true, false));
}

TEST_F(Hud, TheNitroBarPulsesAndItsButtonsFlashEachTimeTheyFillAndRestBetween) {
    auto& view = Show<HudVersusView>();
    const ConfigDatabase& database = *game.configDatabase;
    std::vector<AbilityData::Item> abilities;
    for (const auto& ability : database.Abilities()) abilities.emplace_back(ability);
    const auto car = std::make_shared<RaceCarState>(
        RaceCarState{.abilitiesCooldown = std::vector<float>(abilities.size())});
    view.Setup({.online = true});
    view.SetupAbilities(std::make_shared<PlayerAbilities>(
        car, database.GetGameData().Mode(GameMode::Versus).ability, abilities, 5));
    const NitroBar& bar = *view.energyBar;
    const Graphic& highlight = *view.abilityButtons.front()->highlight;
    for (int fill = 0; fill < 2; ++fill) {
        car->energy = 1.0f;
        Run(0.2);
        EXPECT_TRUE(bar.pulseRing->IsLive());
        EXPECT_GT(bar.holder->Scale().x, 1.01f) << fill;
        EXPECT_GT(highlight.Alpha(), 0.5f) << fill;
        Run(0.2);
        EXPECT_EQ(highlight.Alpha(), 0.0f) << fill;

        car->energy = 0.0f;
        Step();
        EXPECT_FALSE(bar.pulseRing->IsLive());
        EXPECT_EQ(bar.holder->Scale(), Vector2::One) << fill;
    }
}

TEST_F(Hud, AGreyAbilitySaysWhetherTheEnergyOrAnEmpHoldsItBack) {
    auto& view = Show<HudVersusView>();
    const ConfigDatabase& database = *game.configDatabase;
    std::vector<AbilityData::Item> abilities;
    for (const auto& ability : database.Abilities()) abilities.emplace_back(ability);
    const auto car = std::make_shared<RaceCarState>(
        RaceCarState{.energy = 1.0f, .abilitiesCooldown = std::vector<float>(abilities.size())});
    const auto player = std::make_shared<PlayerAbilities>(
        car, database.GetGameData().Mode(GameMode::Versus).ability, abilities, 5);
    view.Setup({.online = true});
    view.SetupAbilities(player);
    const NitroButton& button = *view.abilityButtons.front();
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
    for (const auto& each : view.abilityButtons) each->SetDisable(false);

    car->energy = 0.0f;
    Step();
    EXPECT_FALSE(jammed());
    EXPECT_EQ(button.costLabel->GetColor(), theme::Colors::Danger);
}

TEST_F(Hud, ARacersLatencyLightsOneBarWhenBadAndAllFourWhenExcellent) {
    auto& view = Show<HudVersusView>();
    view.PlayerJoined(2, "Mira", 1, "flags/se", view.GetTransform(), false, {});
    LatencyIcon& icon = *view.RowOf(1)->latencyIcon;
    icon.Setup(LatencyClass::Bad);
    const Color empty = icon.bars.back()->GetColor();
    std::vector<Color> shades;
    for (const auto [seconds, lit] : {std::pair{0.6f, 1}, {0.4f, 2}, {0.2f, 3}, {0.05f, 4}}) {
        icon.Setup(GetLatency(seconds));
        for (int bar = 0; bar < 4; ++bar) {
            const Color color = icon.bars[static_cast<size_t>(bar)]->GetColor();
            EXPECT_EQ(color == empty, bar >= lit) << seconds << " s, bar " << bar;
            if (bar > 0 && bar < lit) EXPECT_EQ(color, icon.bars[0]->GetColor());
        }
        EXPECT_THAT(shades, testing::Not(testing::Contains(icon.bars[0]->GetColor())))
            << "each class has a colour of its own";
        shades.push_back(icon.bars[0]->GetColor());
    }
}

TEST_F(Hud, TheListShowsThePlayersNeighboursTheirNamesLiterallyAndOnlyKnownEmoji) {
    auto& view = Show<HudVersusView>();
    const auto update = [&](int playerRank) {
        view.SetPositionText(playerRank);
        for (ClientId id = 1; id <= 6; ++id)
            view.UpdatePosList(id, id, "flags/se", "<b>Lind</b>", id == playerRank);
        return ListedRanks();
    };
    for (ClientId id = 1; id <= 6; ++id)
        view.PlayerJoined(id, "Lind", id, "flags/se", view.GetTransform(), false, {});
    EXPECT_THAT(update(3), ElementsAre(1, 2, 3, 4, 5, 6));
    view.StartFilterPosList();
    EXPECT_THAT(update(3), ElementsAre(2, 3, 4));
    EXPECT_THAT(update(1), ElementsAre(1, 2, 3));
    EXPECT_TRUE(ui.Shows("<b>Lind</b>"));

    for (const auto [emojiId, isShown] : {std::pair{-1, false}, {0, true}, {4, false}, {3, true}}) {
        view.ShowEmoji(2, emojiId);
        update(1);
        EXPECT_EQ(view.RowOf(2)->emoji->IsLive(), isShown) << emojiId;
    }
    Run(3.1);
    update(1);
    EXPECT_FALSE(view.RowOf(2)->emoji->IsLive());
}

TEST_F(Hud, ATagSitsOverItsCarAndPointsToOneBehind) {
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f});
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();

    car.SetPosition({4.0f, 0.0f, 20.0f});
    Step(2);
    EXPECT_TRUE(tag.inScreen->IsLive());
    EXPECT_NEAR(tag.GetRect().WorldPosition().x, camera.WorldToScreen(car.Position()).x, 0.5f);

    car.SetPosition({-4.0f, 0.0f, -4.0f});
    Step();
    EXPECT_TRUE(tag.outScreen->IsLive() && !tag.inScreen->IsLive());
    EXPECT_NEAR(tag.arrowGroup->Rotation(), 135.0f, 0.1f);
    EXPECT_LT(tag.GetRect().WorldPosition().x, 640.0f);
}

TEST_F(Hud, AnArrowToACarBehindGivesWayToTheTipOfTheControls) {
    auto& input = Show<HudInputView>();
    input.Setup({ControlType::Keyboard, true, true});
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 2, "flags/se", car, false, {camera, 6.0f});
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    car.SetPosition({-3.0f, 0.0f, -4.0f});  // behind on the left: its arrow stands over the tip's keys
    Step(2);
    ASSERT_TRUE(tag.outScreen->IsLive());
    EXPECT_GT(tag.outScreen->Alpha(), 0.5f);

    input.Scheme().ShowControlTips(2.0f, false, false);
    Step(2);
    const Rect tip = input.Owner().GetComponentInChildren<ControlTip>()->GetRect().WorldBounds();
    ASSERT_TRUE(tip.Overlaps(tag.outScreen->GetRect().WorldBounds())) << "the arrow lies elsewhere";
    EXPECT_EQ(tag.outScreen->Alpha(), 0.0f);
    Run(3.0);
    EXPECT_GT(tag.outScreen->Alpha(), 0.5f) << "back once the tip has gone";
}

TEST_F(Hud, ATagOverACarGivesWayToThePlatesOfTheHudThatWouldCutIt) {
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f});
    view.UpdatePosList(2, 1, "flags/se", "Mira", false);
    const PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    const auto tagAt = [&](Vector2 pixel) {
        // Under the low camera a tag stands this high above its car.
        const float height = ModuleData::Load<RaceTagData>().nearHeight;
        car.SetPosition(camera.ScreenToWorld({pixel.x, pixel.y, 15.0f}) - Vector3{0.0f, height, 0.0f});
        Step(2);
        EXPECT_TRUE(tag.inScreen->IsLive());
        return tag.inScreen->Alpha();
    };
    Step();
    const Rect row = view.RowOf(1)->background->GetRect().WorldBounds();
    EXPECT_EQ(tagAt({row.Max().x, row.Center().y}), 0.0f) << "over the end of the list's row";
    ASSERT_FALSE(tag.inScreen->GetRect().WorldBounds().Overlaps(view.RowOf(1)->name->InkBounds()))
        << "the tag lies over the row's name, which hid it before";
    const Vector2 middle = Service<Canvas>().Root().WorldBounds().Center();
    EXPECT_GT(tagAt(middle), 0.5f) << "in the open";
}

TEST_F(Hud, TheCoachsTipKeepsClearOfTheListAndTheMinimapOnEveryShapeOfScreen) {
    auto& common = Show<HudCommonView>();
    auto& versus = Show<HudVersusView>();
    for (ClientId id = 1; id <= 2; ++id) {
        versus.PlayerJoined(id, "Mira", id, "flags/se", versus.GetTransform(), id == 1, {});
        versus.UpdatePosList(id, id, "flags/se", "Mira", id == 1);
    }
    auto& tutorial = Show<HudTutorialView>();
    for (const int width : {1440, 1920, 2520}) {
        Service<Screen>().Resize(width, 1080);
        Step();
        tutorial.ShowSpeedTip();
        Step(2);
        const Rect tip = tutorial.tipPanel->GetRect().WorldBounds();
        ASSERT_TRUE(tutorial.tipPanel->IsLive());
        for (int rank = 1; rank <= 2; ++rank)
            EXPECT_FALSE(tip.Overlaps(versus.RowOf(rank)->background->GetRect().WorldBounds()))
                << "row " << rank << ", " << width << " wide";
        EXPECT_FALSE(tip.Overlaps(common.minimap->GetRect().WorldBounds())) << width << " wide";
        EXPECT_GE(tip.width, 600.0f) << "room for the coach's words, " << width << " wide";
    }
}

TEST_F(Hud, ATagShrinksWithDistanceButKeepsItsScaleUnderTheFixedCamera) {
    auto& view = Show<HudVersusView>();
    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    Transform& car = SceneObject::Create("Car").GetTransform();
    view.PlayerJoined(2, "Mira", 1, "flags/se", car, false, {camera, 6.0f, GameplayCameraType::BehindHigh});
    PlayerTagHud& tag = *view.Owner().GetComponentInChildren<PlayerTagHud>();
    const auto scaleAt = [&](float distance) {
        car.SetPosition({0.0f, 0.0f, distance});
        Step();
        EXPECT_TRUE(tag.inScreen->IsLive()) << distance << " m";
        return tag.GetRect().Scale().x;
    };
    EXPECT_GT(scaleAt(10.0f), scaleAt(40.0f));

    tag.CameraChanged({camera, 6.0f, GameplayCameraType::Fixed});
    tag.GetRect().SetScale(0.7f);
    EXPECT_EQ(scaleAt(10.0f), 0.7f);
    EXPECT_EQ(scaleAt(40.0f), 0.7f);
}

TEST_F(Hud, TheLoadingScreenListsTheGridByPowerAndCallsThePlayerYou) {
    const ConfigDatabase& database = *game.configDatabase;
    std::vector<MatchProfile> racers{{.playerName = "Strong"},
                                     {.playerName = "<b>First</b>"},
                                     {.publicId = game.privateProfile->publicId, .playerName = "Valentina"}};
    for (MatchProfile& racer : racers) racer.selectedDeck.car.id = database.Cars()[0]->id;
    racers[0].selectedDeck.power = 900;
    const auto tour = database.GetFirstTour();
    const auto popUp = factory.CreateRaceLoadingPopUp(tour->config->tracks[0].trackId, tour->id, racers);
    popUp->Present(false);

    std::vector<std::string> names;
    for (UIRect* row : popUp->GetView().playersPanel->ActiveChildren())
        names.push_back(row->Owner().GetComponent<RaceLoadingPlayerView>()->name->PlainText());
    EXPECT_THAT(names, ElementsAre("<b>First</b>", "You", "Strong"));
    EXPECT_EQ(ui.TextOf("Laps"), std::to_string(tour->config->tracks[0].laps));

    racers[0].selectedDeck.car.id = UniqueId::Generate();
    EXPECT_THAT([&] { factory.CreateRaceLoadingPopUp(tour->config->tracks[0].trackId, tour->id, racers); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("Strong")));
}

}  // namespace
}  // namespace velkor
