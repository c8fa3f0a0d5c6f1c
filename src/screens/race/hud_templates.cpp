/*
 * Supplies the table of race HUD templates, pairing functions that build a view with functions
 * that fill it with sample content. The samples drive the views through their public calls, using
 * the built-in configuration, made-up players and fixed times. One view can have several rows,
 * which show it in different states under different names. The player samples share the same
 * arrays and the same index for the local player, so that player has the same name, flag and place
 * wherever they appear.
 */
#include "car/abilities/energy_reward_calculator.h"
#include "car/abilities/player_abilities.h"
#include "car/assists/assist_preferences.h"
#include "car/presentation/controls_display.h"
#include "car/presentation/versus_display.h"
#include "car/race_car_state.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "graphics/car/car_engine_simulation.h"
#include "race/match/race_state.h"
#include "screens/popups/confirmation_pop_up_view.h"
#include "screens/race/cards/race_finished_view.h"
#include "screens/race/cards/race_loading_pop_up_view.h"
#include "screens/race/cards/race_over_panel.h"
#include "screens/race/cards/race_over_time_trial_panel.h"
#include "screens/race/cards/race_over_time_trial_pop_up_view.h"
#include "screens/race/cards/track_preview_view.h"
#include "screens/race/common/hud_common_view.h"
#include "screens/race/common/rpm_display.h"
#include "screens/race/controls/hud_input_view.h"
#include "screens/race/tutorial/hud_tutorial_view.h"
#include "screens/race/tutorial/tutorial_controller_pop_up.h"
#include "screens/race/versus/hud_versus_view.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

// Besides plain names there are one with markup, one of many wide letters and one with a non-ASCII
// letter, so a layout meets awkward text too.
constexpr std::array SampleNames{"Mira", "Okoro",           "Valentina", "<b>Lind</b>",
                                 "Sato", "WWWWWWWWWWWWWWW", "Zoë",       "Reyes"};
// Matched to SampleNames by index. Loops run over the names and read the flag at the same index,
// so both arrays must keep the same length.
constexpr std::array SampleFlags{"flags/se", "flags/ng", "flags/ar", "flags/dk",
                                 "flags/jp", "flags/mx", "flags/nl", "flags/es"};
// Counts from 0, whereas places count from 1, so this player is shown as third.
constexpr size_t SamplePlayer = 2;

void ShowCommonSample(HudCommonView& view) {
    std::vector<Vector3> track;
    // One lap of a closed curve at height 0. The factor swings between 160 and 240 three times a
    // lap, and x is stretched by 1.4, so the first point is (280, 0, 0). Steps of 0.05 give 126
    // points, which covers the indices 20 and 26 used below.
    for (float angle = 0.0f; angle < 2.0f * Pi; angle += 0.05f)
        track.push_back(Vector3{1.4f * std::cos(angle), 0, std::sin(angle)} *
                        (200 + 40 * std::sin(3 * angle)));
    view.Setup({track, 3, true, ConfigDatabase::BuiltIn()->GetAssistConfig(), NullAssistPreferences()});
    view.SetSpeedText(52.0f);
    view.SetTimerText(21.48f);
    view.SetBestLapText(48.216f);
    view.SetLaps(2, 3, true);
    view.minimap->SetPlayerPos(track[20]);
    // Six points further along the curve than the player, which is about 0.3 radians.
    view.minimap->SetEnemyPos(track[26], 0);
}

void ShowCountdownSample(HudCommonView& view) {
    // Runs first because it calls Setup; the countdown is then added to a HUD that is already
    // filled.
    ShowCommonSample(view);
    view.SetCountdownHud(true);
    view.StartCountDown(2.9f, true);
}

void ShowVersusSample(HudVersusView& view) {
    const auto database = ConfigDatabase::BuiltIn();
    std::vector<AbilityData::Item> abilities;
    for (const auto& ability : database->Abilities()) abilities.emplace_back(ability);
    const auto car = std::make_shared<RaceCarState>(RaceCarState{.energy = 0.7f});
    view.Setup({.online = true});
    view.SetupAbilities(std::make_shared<PlayerAbilities>(
        car, database->GetGameData().Mode(GameMode::Versus).ability, abilities, 5));
    // Ids count from 0 here, and the number passed after the name is one higher: id 2 joins with
    // 3.
    for (ClientId id = 0; id < std::ssize(SampleNames); ++id)
        view.PlayerJoined(id, SampleNames[id], id + 1, SampleFlags[id], view.GetTransform(), false, {});
    view.ShowEmoji(1, 0);
    // Taking the front needs at least one ability in the built-in configuration.
    view.ShowAbility(1, *abilities.front().Data());
    for (ClientId id = 0; id < std::ssize(SampleNames); ++id) {
        // The last argument is true for one id only, that of the sample player, who goes into row
        // 3.
        view.UpdatePosList(id, id + 1, SampleFlags[id], SampleNames[id], id == SamplePlayer);
        // Steps down through four values and starts over: ids 0 to 3 give 3, 2, 1 and 0, and id 4
        // gives 3 again.
        view.RowOf(id + 1)->UpdateLatency(static_cast<LatencyClass>(3 - id % 4));
    }
    view.RowOf(1)->TakeFlag(true);
    // Agrees with the row marked as the player's above; the two must change together.
    view.SetPositionText(SamplePlayer + 1);
    view.SetLag(true);
    view.emojisPanel->SetActive(true);
}

/// A way of earning energy that a sample names, and that never ends.
class SampleReward final : public AEnergyReward {
public:
    // Only the feedback text is given; the other fields of the reward's data keep their defaults.
    explicit SampleReward(std::string text) : AEnergyReward({.feedbackText = std::move(text)}) {}

private:
    // Empty, so that no car state starts or stops the reward here. The sample enters it by hand
    // instead.
    void CheckConditions(float, const RaceCarState&) override {}
};

/// As many energy texts under way as there can be at once.
void ShowEnergyTextsSample(HudVersusView& view) {
    const auto database = ConfigDatabase::BuiltIn();
    std::vector<AbilityData::Item> abilities;
    for (const auto& ability : database->Abilities()) abilities.emplace_back(ability);
    const auto car = std::make_shared<RaceCarState>(RaceCarState{.energy = 0.4f});
    // Kept in a variable because the rewards are entered further down through the same object that
    // the view is given.
    const auto player = std::make_shared<PlayerAbilities>(
        car, database->GetGameData().Mode(GameMode::Versus).ability, abilities, 5);
    view.Setup({.online = true});
    // Comes before the rewards are entered, so the view already has its player when that happens.
    view.SetupAbilities(player);
    // They outlive every view that shows them.
    static const std::array<SampleReward, 4> rewards{SampleReward(LocalizedText("nitro_bar.drift")),
                                                     SampleReward(LocalizedText("nitro_bar.slipstreaming")),
                                                     SampleReward(LocalizedText("nitro_bar.overtake")),
                                                     SampleReward(LocalizedText("nitro_bar.brake"))};
    // All four are entered in one go, so that their texts overlap. The rewards are static: their
    // texts are localized at the first call and reused by later ones.
    for (const SampleReward& reward : rewards)
        player->GetEnergyRewardCalculator().EnteredRewardCondition(reward, false, false);
}

// Makes a row that shows the input view with the given scheme, so that the schemes share one
// sample. The callers pass string literals as the name, which last as long as the program.
ViewTemplate InputRow(ControlType type, std::string_view name) {
    // The type is captured by value, because the template can run this after InputRow has
    // returned.
    const auto showSample = [type](HudInputView& view) {
        // Scheme() looks up the selected control type, so the model goes in before the calls that
        // use it. The two flags allow the rear-view button and braking.
        view.Setup({type, true, true});
        // The keyboard scheme replaces a duration of 0 with its own reading time, and the left and
        // right schemes ignore the argument.
        view.Scheme().ShowControlTips(0.0f, true, false);
        view.Scheme().ShowBrakeTip();
        // A scheme with a brake cue ignores this until braking is enabled, and then shows the cue
        // for an intensity of 0 or more.
        view.Scheme().CallBrakeAttention(0.5f);
    };
    return TemplateRow(BuildHudInputView, showSample, name);
}

void ShowTutorialSample(HudTutorialView& view) {
    // The null controllers let the tutorial view be set up without a real input view or versus
    // view.
    view.Setup({std::make_shared<NullHudInputController>(), std::make_shared<NullHudVersusController>()});
    view.ShowWelcomeMessage();
}

void ShowControlChoiceSample(HudTutorialView& view) {
    const auto schemes = ControlsDescriptionData::Load();
    // Offers the first two descriptions, so the loaded data must hold at least two.
    view.controllerPopUp->Show(schemes.Descriptions()[0], schemes.Descriptions()[1]);
}

void ShowLoadingSample(RaceLoadingPopUpView& view) {
    const auto database = ConfigDatabase::BuiltIn();
    // The first track and the first car are used, so the built-in configuration must hold at least
    // one of each.
    const TrackData& track = **database->Tracks().begin();
    const CarData& car = **database->Cars().begin();
    // The values are matched to the model's fields by position, so a field added or moved there
    // must be followed here.
    RaceLoadingPopUpModel model{LocalizedText(track.trackTitle),
                                "3",
                                track.thumbnail,
                                track.background,
                                true,
                                true,
                                true,
                                LocalizedText(RaceLoadingPopUpView::HintKeys.front())};
    for (size_t i = 0; i < SampleNames.size(); ++i) {
        // All players get the same car, and only the first value marks the local one. The last
        // number rises from 640 by 95 a player to 1305, so the list holds numbers of three and of
        // four digits.
        model.players.push_back({i == SamplePlayer, car.icon, std::to_string(i + 1), SampleFlags[i],
                                 database->GetCarCategory().GetCategoryIcon(car.config->category),
                                 SampleNames[i], car.Title(), Utils::FormatNumber(640 + 95 * i)});
    }
    view.Setup(model);
}

/// The sample players in the order in which they finished, and the laps of the first.
RaceState FinishedRaceSample() {
    RaceState race{.currentState = RaceState::State::Finished};
    for (size_t i = 0; i < SampleNames.size(); ++i) {
        // Ids start at 1 here, unlike in the versus sample, and equal the rank. SamplePlayer + 1,
        // which the race over panel is given, is therefore client 3 in third place.
        const auto id = static_cast<ClientId>(i + 1);
        race.carStates.emplace(id, std::make_shared<RaceCarState>(
                                       RaceCarState{.rank = static_cast<int>(i) + 1, .clientId = id}));
    }
    // The first emplace creates the empty container and returns it, and the second adds the entry.
    // Only client 1 gets lap times; the best of them, 48.216, is also the best lap in the common
    // sample.
    race.raceEndLapTimes.emplace().emplace(ClientId{1}, std::vector{52.871f, 48.216f, 49.03f});
    return race;
}

void ShowRpmSample(RpmDisplay& display) {
    // The engine is added to the display's own object, so it needs no other owner while the
    // display refers to it. All six gears get the same limits.
    auto& engine = display.Owner().AddComponent<CarEngineSimulation>(
        std::vector(6, CarEngineSimulation::GearRpmLimits{2000, 7000}));
    display.Setup(engine);
}

}  // namespace

// Builds a new table on every call. The lambdas written out here capture nothing and look up
// configuration and texts when they run, not when the table is made.
TemplateTable HudTemplates() {
    return {
        TemplateRow(BuildHudCommonView, ShowCommonSample),
        TemplateRow(BuildHudCommonView, ShowCountdownSample, "HudCountdown"),
        TemplateRow(BuildHudVersusView, ShowVersusSample),
        TemplateRow(BuildHudVersusView, ShowEnergyTextsSample, "HudEnergyTexts"),
        TemplateRow(
            BuildHudVersusView, [](HudVersusView& view) { view.ShowPhotoFinishPanel(); }, "HudPhotoFinish"),
        InputRow(ControlType::Keyboard, "HudInputView"),
        InputRow(ControlType::LeftRightOpposingSide, "HudInputOpposingSides"),
        InputRow(ControlType::LeftRightSameSide, "HudInputSameSide"),
        InputRow(ControlType::LeftRightOpposingSideBothToBrake, "HudInputBothToBrake"),
        InputRow(ControlType::Accelerometer, "HudInputTilt"),
        TemplateRow(BuildTrackPreviewView,
                    [](TrackPreviewView& view) {
                        view.Setup(
                            {ConfigDatabase::BuiltIn()->TutorialTrack()->trackTitle, 1, GameMode::Tutorial});
                    }),
        TemplateRow(BuildRaceFinishedView, [](RaceFinishedView& view) { view.ShowRaceFinished(2); }),
        TemplateRow(BuildRaceOverTimeTrialPopUpView,
                    [](RaceOverTimeTrialPopUpView& view) { view.Setup({{52.871f, 48.216f, 49.03f}}); }),
        TemplateRow(BuildRankingElement,
                    [](RankingElement& row) {
                        // Place, name and flag all come from SamplePlayer, so the row agrees with
                        // the other samples.
                        row.Setup(SamplePlayer + 1, SampleNames[SamplePlayer], true,
                                  SampleFlags[SamplePlayer],
                                  ConfigDatabase::BuiltIn()->ProfileImages()[size_t{0}]->sprite);
                    }),
        TemplateRow(BuildRaceOverPanel,
                    [](RaceOverPanel& panel) { panel.Setup(FinishedRaceSample(), SamplePlayer + 1); }),
        TemplateRow(BuildRaceOverTimeTrialPanel,
                    [](RaceOverTimeTrialPanel& panel) { panel.Setup(FinishedRaceSample()); }),
        TemplateRow(BuildRpmDisplay, ShowRpmSample),
        TemplateRow(BuildConfirmationPopUpView,
                    [](ConfirmationPopUpView& view) {
                        // The question about giving up serves as the example; its texts go in as
                        // title, message, agreeing answer and declining answer.
                        view.Setup({LocalizedText("give_up.title"), LocalizedText("give_up.message"),
                                    LocalizedText("give_up.yes"), LocalizedText("give_up.no")});
                    }),
        TemplateRow(BuildHudTutorialView, ShowTutorialSample),
        TemplateRow(BuildHudTutorialView, ShowControlChoiceSample, "HudControlChoice"),
        TemplateRow(BuildRaceLoadingPopUpView, ShowLoadingSample),
    };
}

}  // namespace velkor
