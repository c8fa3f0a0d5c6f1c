/*
 * Checks how a quality tier is picked from the device name or a given number, how a JSON listing
 * supplies values per tier, and how listeners pass the result on to the scene and screen. A test
 * sets the device name or the local listing first, since starting the system is what reads them.
 * The scene, screen and configuration are shared services, so results are read back from there.
 */
#include "engine/input/screen.h"
#include "engine/render/scene/render_scene.h"
#include "graphics/quality/quality_data_config.h"
#include "graphics/quality/quality_listeners.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

// Wraps the entries in the fields that loading insists on. Doubled braces come out of the
// formatter as single ones, while the plain pairs take the arguments.
std::string Listing(std::string_view parameters, std::string_view gpus = "") {
    return fmt::format(
        R"({{"Version": "1", "Game": "g", "QualityParameters": [{}], "DeviceExceptions": [], "GpuExceptions": [{}]}})",
        parameters, gpus);
}

class QualityTest : public WorldTest {
protected:
    QualityDataConfig& quality = Service<QualityDataConfig>();
    RenderScene& scene = Service<RenderScene>();
};

TEST_F(QualityTest, ASoftwareRasteriserGetsTheLowestOfFiveTiersAndAnUnknownGpuTheFourth) {
    scene.deviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    StartRenderQuality(std::nullopt);
    EXPECT_EQ(quality.GetMaxQualityTier(), 4);
    EXPECT_EQ(quality.GetCurrentQualityTier(), 0);
    EXPECT_FALSE(scene.keywords.Has("_REFLECTION"));
    // The device's own tier is the ceiling for this call, so asking for 2 leaves 0. The next call
    // passes that ceiling and is held only to the highest tier there is: 9 becomes 4.
    quality.ChangeQuality(2);
    EXPECT_EQ(quality.GetCurrentQualityTier(), 0);
    quality.ChangeQualityUnsafe(9);
    EXPECT_EQ(scene.qualityLevel, 4);
    EXPECT_TRUE(scene.keywords.Has("_REFLECTION"));

    scene.deviceName = "Something else";
    EXPECT_EQ(quality.EstimateDeviceQualityTier(), 3);
}

TEST_F(QualityTest, ParametersOfTheWrongLengthOrTypeAreSkippedAndExceptionsClamped) {
    scene.deviceName = "Chip";
    // Two values make two tiers, so the exception's 9 is clamped to 1 and "a" yields its second
    // value. "b" has one value and is left out, so asking for it gives the caller's fallback and a
    // log line. Neither counts as an error.
    quality.localQualityListing =
        Listing(R"({"name": "a", "type": "int", "value": [1, 2]}, {"name": "b", "type": "int", "value": [3]},
                                             {"name": "c", "type": "string", "value": ["x", "y"]})",
                R"({"name": "Chip", "tier": 9})");
    quality.StartQualitySystem();
    EXPECT_EQ(quality.GetDeviceQualityTier(), 1);
    EXPECT_EQ(quality.GetQualityParameterInt("a", "Test", 0), 2);
    EXPECT_EQ(quality.GetQualityParameterInt("b", "Test", 7), 7);
    EXPECT_TRUE(log.Contains(R"(System "Test" trying to access undefined integer quality parameter "b" )"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(QualityTest, AMalformedListingIsReportedAndChangesNothing) {
    // Tier 2 is the state that each failed load must leave alone. The fallback of -1 would show up
    // if the parameter were lost.
    quality.StartQualitySystem(2);
    const std::pair<std::string, const char*> cases[] = {
        {"{", "Failed loading local quality settings."},
        {"{}", "File does not specify version ID."},
        {R"({"Version": "1", "Game": "g"})", "File does not contain quality parameter list."},
        {R"({"Version": "1", "Game": "g", "QualityParameters": [], "DeviceExceptions": []})",
         "GPU exception list."},
        {Listing(R"({"name": "a", "value": [1]})"), "has no \"type\""},
        {Listing(R"({"name": "a", "type": "int", "value": ["x"]})"),
         "Failed loading local quality settings."}};
    for (const auto& [text, message] : cases) {
        // Two cases expect the same message, so the log is emptied to keep an earlier one from
        // satisfying a later check.
        log.Clear();
        EXPECT_FALSE(quality.LoadQualitySettings(text)) << text;
        EXPECT_TRUE(log.Contains(message)) << text;
        EXPECT_EQ(quality.GetQualityParameterInt(QualityConstants::EngineQualityTier, "Test", -1), 2);
    }
}

TEST_F(QualityTest, AListingWithoutValuesLeavesEveryoneTheirDefaults) {
    // An empty list offers no value for the requested tier 3, so the scene ends at level 0 and the
    // gradient keyword is on by default.
    quality.localQualityListing = Listing(R"({"name": "EngineQualityTier", "type": "int", "value": []})");
    StartRenderQuality(3);
    EXPECT_EQ(scene.qualityLevel, 0);
    EXPECT_TRUE(scene.keywords.Has("_GRADIENT"));
}

TEST_F(QualityTest, TheStoredFrameRateHoldsOnlyInRaces) {
    bool isRacing = false;
    QualityListenerFrameRate listener([&] { return isRacing; }, [] { return 24; });
    quality.localQualityListing = Listing(R"({"name": "TargetFramerateMenu", "type": "int", "value": [45]})");
    quality.StartQualitySystem();
    // Adding the listener applies the listing's rate straight away.
    quality.AddListener(listener);
    EXPECT_EQ(Service<Screen>().targetFrameRate, 45);
    isRacing = true;
    // The listener asks its function again on this call, and in a race the stored 24 takes
    // precedence over the listing.
    listener.ProcessBetweenStateTransition();
    EXPECT_EQ(Service<Screen>().targetFrameRate, 24);
}

}  // namespace
}  // namespace velkor
