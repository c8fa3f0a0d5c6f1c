/*
 * Checks how the audio players keep sound banks loaded, start and stop sounds and set sound
 * values. The fixture listens to the sound engine and keeps the name of each event posted, so that
 * a test can drive a player, let world time run and compare the names in order. Bank loading and
 * sound values leave no such events to compare, so they are read back from the collection, the
 * banks and the audio manager.
 */
#include "engine/allocation/allocation_count.h"
#include "engine/audio/sound_engine.h"
#include "services/audio/car_audio_player.h"
#include "services/audio/hud_audio_player.h"
#include "services/audio/menu_audio_player.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;

struct AudioPlayersTest : WorldTest {
    template <class T>
    static T& Make(auto... arguments) {
        return SceneObject::Create("player").AddComponent<T>(arguments...);
    }

    std::vector<std::string> posted;
    // Declared after posted, so it is destroyed before the vector that its callback fills. The
    // event arrives as a view, which emplace_back copies into a string.
    Subscription listening = Service<SoundEngine>().Posted.Subscribe(
        [this](std::string_view event, SceneObject&) { posted.emplace_back(event); });
};

TEST_F(AudioPlayersTest, BanksStayLoadedUntilTenSecondsAfterTheirLastUser) {
    Service<SoundEngine>().RegisterBank("Hud", [] { return SoundBankContent(); });
    auto& collection = Service<HUDAudioCollection>();
    auto& first = Make<HUDAudioPlayer>();
    Make<HUDAudioPlayer>().Destroy();
    Make<AudioCollectionPreloader>(AudioBanksLoadTiming::Custom, std::vector<AudioCollection*>{&collection})
        .Destroy();
    Run(11);
    EXPECT_TRUE(collection.AddBanksLoaded());

    // This is the last user, as the second player and the preloader went before the 11 seconds
    // above. The wait counts from here: after 9 s the banks are still loaded, after 9 + 2 = 11 s
    // they are gone.
    first.Destroy();
    Run(9);
    EXPECT_TRUE(collection.AddBanksLoaded());
    Run(2);
    EXPECT_FALSE(collection.AddBanksLoaded());
}

TEST_F(AudioPlayersTest, AnUnknownBankFailsToLoad) {
    SoundBank now("Nowhere"), later("Nowhere");
    now.LoadSync();
    Await(later.LoadAsync());
    EXPECT_EQ(now.Status(), SoundBank::BankLoadStatus::FailToLoad);
    EXPECT_EQ(later.Status(), SoundBank::BankLoadStatus::FailToLoad);
}

TEST_F(AudioPlayersTest, RepeatedContactMakesOneScrape) {
    auto& car = Make<CarAudioPlayer>();
    // Contacts fall at 0.2, 0.4 and 0.6 s, close enough to keep one scrape going. It still sounds
    // at 0.9 s and has stopped by 1.0 s, so the stop comes between 0.3 and 0.4 s after the last
    // contact.
    for (int contact = 0; contact < 3; ++contact) {
        Run(0.2);
        car.PlayCarScrape(car.Owner());
    }
    Run(0.3);
    EXPECT_THAT(posted, ElementsAre("PlayCarScrape"));
    Run(0.1);
    EXPECT_THAT(posted, ElementsAre("PlayCarScrape", "StopCarScrape"));
}

TEST_F(AudioPlayersTest, ACarReadiedForTheRaceSetsItsSoundsWithoutAllocatingAndReadsUnsetOnesAsBefore) {
    if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    const CarAudioCollection& sounds = Service<CarAudioCollection>();
    auto& car = Make<CarAudioPlayer>();
    SceneObject& impact = SceneObject::Create("impact");
    SceneObject& scrape = SceneObject::Create("scrape");
    AudioManager::SetGlobalValue(sounds.setDriftSpeed, 30.0f);
    car.PrepareSounds(impact, scrape);
    EXPECT_EQ(AudioManager::GetValue(sounds.setDriftSpeed, car.Owner()), 30.0f) << "the global one until set";

    // Counting starts after PrepareSounds, which is free to allocate; the setters below are not.
    const uint64_t before = AllocationCount();
    car.SetEnginePitch(4000.0f);
    car.SetEngineLoad(1.0f);
    car.SetWindSpeed(50.0f);
    car.SetSurfaceSpeed(50.0f);
    car.SetDriftSpeed(70.0f);
    car.SetImpactEnergy(impact, 40.0f);
    Service<SoundEngine>().ControlsOf(scrape);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(AudioManager::GetValue(sounds.setDriftSpeed, car.Owner()), 70.0f);
    EXPECT_EQ(AudioManager::GetValue(sounds.setImpactEnergy, impact), 40.0f);
}

TEST_F(AudioPlayersTest, TheMusicFollowsTheScreens) {
    using enum GameStateId;
    auto& menu = Make<MenuAudioPlayer>();
    // Home, Cars and Home again start the menu music once: a screen that wants what is already
    // playing posts nothing.
    for (const GameStateId state : {Home, Cars, Home, TrackPreview, RaceFinished, Podium, Home})
        menu.OnStateChanged(state);
    EXPECT_THAT(posted, ElementsAre("PlayMenuMusic", "StopMenuMusic", "PlayMatchEndMusic",
                                    "StopMatchEndMusic", "PlayMenuMusic"));
}

TEST_F(AudioPlayersTest, SwitchedOffTheMenuPlayerIsSilentAndOnAgainPlaysWhatTheScreensAskFor) {
    using enum GameStateId;
    auto& menu = Make<MenuAudioPlayer>();
    IMenuAudioPlayer& player = menu;
    menu.OnStateChanged(Home);
    player.SetActive(false);
    EXPECT_THAT(posted, ElementsAre("PlayMenuMusic", "StopMenuMusic"));

    posted.clear();
    player.MainClick();
    for (const GameStateId state : {TrackPreview, RaceFinished}) menu.OnStateChanged(state);
    EXPECT_THAT(posted, testing::IsEmpty());
    // The check follows both calls, so it asks for one start of the music without saying which of
    // the two makes it.
    player.SetActive(true);
    menu.OnStateChanged(Podium);
    EXPECT_THAT(posted, ElementsAre("PlayMatchEndMusic"));
}

}  // namespace
}  // namespace velkor
