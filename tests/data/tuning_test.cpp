/*
 * Covers the settings that shape driving and guidance: controls, assists, rubber band, FTUE steps,
 * camera presets and the cheat row. Most tests feed a config a short piece of JSON or a small
 * struct and check which values it takes and which keep their defaults. The first one goes through
 * the remote document instead, where an override is applied when it is initialised and again
 * whenever the document changes.
 */
#include "data/input/assist_config.h"
#include "data/input/input_config.h"
#include "data/remote/config_overrides.h"
#include "data/remote/remote_config.h"
#include "data/tuning/camera_config.h"
#include "data/tuning/cheat_config.h"
#include "tests/data/catalogue.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::Field;
using TuningTest = CatalogueTest;

TEST_F(TuningTest, RemoteOverridesFollowTheCurrentDocument) {
    InputConfig& input = database->GetInputConfig();
    AssistConfig& assists = database->GetAssistConfig();
    auto& remote = Service<RemoteConfig>();
    EXPECT_TRUE(RateMeConfigOverride::Get().displayPopUp);

    // The document is in place before the overrides are initialised, so Init has to apply what is
    // already there. Control names are read without regard to case.
    remote.UpdateLocalConfig(R"({"InputConfigOverride": {"ActiveControls": ["accelerometer", "KEYBOARD"]}})");
    Subscriptions overrides;
    overrides += InputConfigOverride::Init(IRemoteConfig::Current(), input);
    overrides += AssistConfigOverride::Init(IRemoteConfig::Current(), assists);
    EXPECT_THAT(input.ActiveControls(), ElementsAre(ControlType::Accelerometer, ControlType::Keyboard));
    EXPECT_EQ(input.DefaultControl(), ControlType::Keyboard);

    // The second document reaches the configs through the subscriptions held in overrides.
    remote.UpdateLocalConfig(R"({
        "InputConfigOverride": {"ActiveControls": ["Keyboard", "Joystick"], "DefaultControl": "Accelerometer",
                                "LeftRight": {"min": 1, "default": 2, "max": 3}},
        "AssistConfigOverride": {"Brake": {"defaultLevel": 2}},
        "RateMeOverride": {"DisplayPopUp": false}})");
    // One unknown name discards the whole list, not just that entry, so the earlier two controls
    // stay. The other fields of the same element still apply.
    EXPECT_THAT(input.ActiveControls(), ElementsAre(ControlType::Accelerometer, ControlType::Keyboard));
    EXPECT_TRUE(log.Contains("Joystick"));
    EXPECT_EQ(input.DefaultControl(), ControlType::Accelerometer);
    // LeftRight sets the sensitivity of the keyboard and leaves the accelerometer alone.
    EXPECT_EQ(input[ControlType::Keyboard].sensitivity, (InputSensitivity{1, 2, 3}));
    EXPECT_NE(input[ControlType::Accelerometer].sensitivity, (InputSensitivity{1, 2, 3}));
    EXPECT_EQ(assists[Assist::Brake].defaultLevel, 2);
    EXPECT_FALSE(RateMeConfigOverride::Get().displayPopUp);
}

TEST(AssistConfig, ALevelNamesOnlyWhatItChanges) {
    AssistConfig assists;
    // Three degrees of detail: a level that names nothing, one that changes a single number, and
    // one that changes a number inside a nested part.
    assists.ReceiveData(FromJsonText<AssistConfigData>(R"({
        "brake": {"featureToggle": true, "levels": [{}]},
        "track": {"levels": [{"calibration": {"assistStrength": 0.9}}]},
        "steering": {"featureToggle": true, "levels": [{"calibration": {"curve": {"strength": 0.5}}}]}})"));

    // The assists come in a fixed order, not that of the text, where brake stands before steering.
    // Track has no toggle and is left out.
    EXPECT_THAT(assists.FeatureToggledAssists(), ElementsAre(Assist::Steering, Assist::Brake));
    EXPECT_EQ(assists.GetTrackAssistCalibration(0).assistStrength, 0.9f);
    EXPECT_EQ(assists.GetTrackAssistCalibration(0).assistCurveLength, 12.0f);
    EXPECT_EQ(assists.GetBrakeAssistCalibration(0).curvePercentageRan, 0.25f);
    // Naming one field of the curve fills in the rest of it from defaults, whereas the straight
    // part, which is not named at all, stays absent.
    EXPECT_EQ(assists.GetSteeringAssistCalibration(0).curve->suggestionBeginDelayTime, 2.0f);
    EXPECT_FALSE(assists.GetSteeringAssistCalibration(0).straight);
    EXPECT_THROW(assists.GetBrakeAssistCalibration(1), std::out_of_range);
}

TEST(InputAndAssistConfig, SettablePropertiesAreReadByTheirOwnNamesToo) {
    EXPECT_EQ(FromJsonText<AssistEntryConfigData>(R"({"DefaultLevel": 2})").defaultLevel, 2);
    EXPECT_EQ(FromJsonText<InputConfigData>(R"({"Sensitivity": {"max": 3}})").sensitivity.max, 3.0f);
    // Name is not among the properties with a second spelling, so it is ignored and the field
    // stays empty.
    EXPECT_TRUE(FromJsonText<InputConfigData>(R"({"Name": "tilt"})").name.empty());
}

TEST_F(TuningTest, TheRubberBandTightensBetweenItsTwoDistances) {
    // Works on a copy, so the database keeps its own band.
    RubberBand band = database->GetRubberBand();
    band.SetData(
        {.distanceThreshold = 30.0f, .maxDistance = 90.0f, .aiStrength = 0.2f, .playerStrength = 0.1f});
    EXPECT_FLOAT_EQ(band.GetAIRubberBand(30.0f), 1.0f);
    // 60 lies halfway between 30 and 90, so half of the strength is added: 1 + 0.5 * 0.2 = 1.1. At
    // 500 the share stops at the whole: 1 + 0.1 = 1.1.
    EXPECT_FLOAT_EQ(band.GetAIRubberBand(60.0f), 1.1f);
    EXPECT_FLOAT_EQ(band.GetPlayerRubberBand(500.0f), 1.1f);
}

TEST_F(TuningTest, FunnelStepsComeFirstAndWinOverContextualOnes) {
    FTUEConfig config;
    config.ReceiveData(FromJsonText<FTUEConfigData>(R"({
        "funnel": {"entry": {"B": {"rewards": [{"type": "Soft"}]}}, "navigation": {}, "popUp": {}},
        "contextual": {"entry": {"A": {}, "B": {}}, "navigation": {"B": {"states": ["Home"]}}, "popUp": {}}})"));
    const FTUEStepListings steps = config.ParseData();

    // B stands in both groups. The funnel's B is kept, as its one reward shows, and the contextual
    // one is logged as a duplicate.
    ASSERT_THAT(steps.entry,
                ElementsAre(Field(&FTUEStepListing::key, "B"), Field(&FTUEStepListing::key, "A")));
    EXPECT_EQ(steps.entry[0].rewards.size(), 1u);
    // Keys are compared within one kind of step, so B is free to appear as navigation as well.
    EXPECT_THAT(steps.navigation.at(0).states, ElementsAre("Home"));
    EXPECT_THAT(log.Errors(), ElementsAre("Duplicate FTUE key: B"));
    // Parsing before any data was received is an error, not an empty result.
    EXPECT_THROW(FTUEConfig().ParseData(), std::invalid_argument);
}

TEST(CameraConfig, ListenersHearEachValueOnceItIsStored) {
    CameraConfig cameras;
    std::vector<float> heights;
    cameras.OnConfigUpdated.Connect(
        [&](const CameraConfig::Config& preset) { heights.push_back(preset.height); });
    cameras.Set(GameplayCameraType::BehindLow, &CameraConfig::Config::height, 2.5f);
    EXPECT_THAT(heights, ElementsAre(2.5f));

    cameras.Setup();
    // One call came from Set and 18 more from Setup, which also puts the changed height back to
    // its preset value.
    EXPECT_EQ(heights.size(), 19u);
    EXPECT_EQ(cameras[GameplayCameraType::BehindLow].height, 1.98f);
}

TEST(CheatConfig, TakesTypedNumbersAndNothingElse) {
    // Stands in for the on-screen row and keeps only the last text shown. It is declared before
    // the cheat, which uses it, and so outlives it.
    struct Row : ICheatConfigView {
        void ShowFloatGroup(std::string_view, float, float) override {}
        void ShowToggleGroup(std::string_view) override {}
        void ShowValue(float, std::string_view text) override { field = text; }
        void ShowToggle(bool) override {}
        std::string field;
    } row;
    CheatConfig cheat(row);
    cheat.Setup({.savedId = "cam_dist", .defaultValue = 10.0f}, 5.0f);
    // The default value is part of the saved id: "cam_dist" and 10 give "cam_dist10".
    EXPECT_EQ(cheat.Data().SavedId(), "cam_dist10");

    // "nan" needs its own refusal because common number parsers accept it. Both bad inputs leave
    // 3.14 in place.
    for (const char* typed : {"3.14", "far", "nan"}) cheat.InputFieldEdited(typed);
    EXPECT_EQ(cheat.Value(), 3.14f);
    // The row shows one decimal, but the value itself is not rounded.
    EXPECT_EQ(row.field, "3.1");
    cheat.SetValueToDefault();
    EXPECT_EQ(row.field, "10.0");
}

}  // namespace
}  // namespace velkor
