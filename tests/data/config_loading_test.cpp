/*
 * Checks how the config database gets its files: from the copies built into the game, from a
 * download, or from a cache of earlier downloads. A load is given one hash per file name, and a
 * file is fetched when neither the built-in nor the cached copy has the hash asked for. The first
 * test runs against a real local listener, while the ConfigLoading tests answer a fake HTTP client
 * by hand. There, a load has to be started before its request can be answered and then awaited.
 * Whole databases are compared by flattening them to JSON.
 */
#include <atomic>

#include "data/injection/injector.h"
#include "engine/io/content.h"
#include "engine/io/crypto.h"
#include "engine/io/http_listener.h"
#include "engine/io/preferences.h"
#include "engine/io/user_folders.h"
#include "foundation/save/save_file.h"
#include "tests/data/catalogue.h"
#include "tests/engine/io/fake_http_client.h"

namespace velkor {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::ThrowsMessage;

std::string BuiltInText(const std::string& name) {
    return Content::Read("config/" + name + ".json");
}

/// Everything that a load injects.
Json Injected(const ConfigDatabase& d) {
    // Of the assists only Steering takes part, and of the FTUE data only the number of navigation
    // steps, so a difference elsewhere in those two would not show up in a comparison.
    Json all = Json::Array(
        {d.ConfigVersion(), ToJson(d.GetGameData().config), ToJson(d.GetGachaRewards()),
         ToJson(d.GetPiggyBankData().piggyBankConfigs), ToJson(d.GetInputConfig().ActiveControls()),
         ToJson(d.GetAssistConfig()[Assist::Steering]), d.GetFTUEConfig().ParseData().navigation.size()});
    // The fold visits the lists in the order they are passed and appends to one flat array, so two
    // databases compare equal only if their lists also hold their assets in the same order.
    const auto appendAll = [&](const auto&... lists) {
        (std::ranges::for_each(lists, [&](const auto& asset) { all.Append(ToJson(asset->config)); }), ...);
    };
    appendAll(d.Cars(), d.Tours(), d.Packs(), d.Abilities(), d.Leagues(), d.TrophyRoadRewards(), d.Offers(),
              d.AllCustomizations());
    for (const auto& currency : d.Currencies()) all.Append(currency->name);
    for (const auto& [part, data] : d.GetCarPartsData().parts) all.Append(ToJson(data.config));
    return all;
}

TEST_F(CatalogueTest, ADownloadAndThenTheCacheGiveWhatTheBuiltInFilesGive) {
    const ConfigHashes hashes = ConfigDatabase::BuiltInHashes();
    std::atomic<int> requests = 0;
    const HttpListener server([&](const HttpRequest& request) {
        // The counter is atomic so that it stays right if the listener calls this handler from
        // another thread than the test's.
        ++requests;
        // The address carries only the hash, so the file is found by searching the hashes for it.
        // An unknown hash falls through to the 404.
        for (const auto& [name, hash] : hashes) {
            if (request.url == "/config/" + hash) return HttpResponse{200, BuiltInText(name)};
        }
        return HttpResponse{404};
    });
    MetagameConfig& settings = MetagameConfig::Instance();
    settings.downloadUrl = server.Url("/config/");
    // With no recorded hash matching the requested ones, the built-in copies cannot satisfy the
    // load and the files have to come from the server.
    for (ConfigLoadInfo& file : settings.builtInCalibrations) file.configHash = "of an older build";

    const auto downloaded = std::make_shared<ConfigDatabase>();
    AwaitInRealTime(downloaded->Load(hashes));
    // The second database starts empty and its task is read without waiting, so it has to be
    // filled from what the first one left in the cache.
    const auto cached = std::make_shared<ConfigDatabase>();
    cached->Load(hashes).Result();

    // Counted after both loads: had the second one gone to the server too, the number would be
    // higher.
    EXPECT_EQ(requests, 19);
    EXPECT_TRUE(Injected(*downloaded) == Injected(*database));
    EXPECT_TRUE(Injected(*cached) == Injected(*database));
    // A cached file that parses as JSON would have been written unencrypted.
    for (const auto& file : Files::List(Service<UserFolders>().Cache())) {
        EXPECT_FALSE(Json::TryParse(Files::Read(file))) << file << " is in the clear";
    }
    EXPECT_FALSE(log.Contains(settings.cachePassword));
}

// Starts from a loaded catalogue and swaps in the fake HTTP client, so that a test decides what
// the server answers and can count the requests.
class ConfigLoading : public CatalogueTest {
protected:
    // Preference that belongs to the cached game file. It normally holds a string; a value of
    // another type makes the cache unusable, and a failed download leaves the key unset.
    static constexpr std::string_view GameKey = "MetagameSumSaveKeygame";

    ConfigLoading() { MetagameConfig::Instance().downloadUrl = "http://config.test/"; }

    // Gives a valid game file whose hash differs for each lap count, and whose origin can be
    // recognised afterwards through Laps().
    static std::string GameWithLaps(int laps) {
        Json game = Json::Parse(BuiltInText("game"));
        game["modes"]["Versus"]["laps"] = laps;
        return game.Dump();
    }

    // A cached file is named after the SHA-1 of its plain text, so a test can find it without
    // asking the database.
    static SaveFile CacheOf(const std::string& text) {
        return {Crypto::Sha1Hex(text), Service<UserFolders>().Cache()};
    }

    // Only the named file departs from the built-in hashes, so at most that one needs a download.
    // The task is returned unfinished to let the caller answer the request.
    Task<> LoadWithHash(const std::string& name, std::string hash) {
        ConfigHashes hashes = ConfigDatabase::BuiltInHashes();
        hashes[name] = std::move(hash);
        return database->Load(hashes);
    }

    /// Loads from a server that has a newer version of one file.
    void LoadWith(const std::string& name, const std::string& text) {
        const Task<> load = LoadWithHash(name, Crypto::Sha1Hex(text));
        // No request is open when a built-in or cached copy already matches, or when the load was
        // refused before it got that far.
        if (http.OpenCount() > 0) http.Answer(200, text);
        Await(load);
    }

    int Laps() const { return database->GetGameData().Mode(GameMode::Versus).laps; }

    FakeHttpClient& http = FakeHttpClient::Install(world);
};

TEST_F(ConfigLoading, OnlyAChangedFileIsFetchedAndItReplacesItsOlderCopy) {
    const int32_t builtInVersion = database->ConfigVersion();
    // The text is the built-in one, so its hash matches and nothing is fetched.
    LoadWith("game", BuiltInText("game"));
    EXPECT_THAT(http.requests, IsEmpty());

    LoadWith("game", GameWithLaps(7));
    LoadWith("game", GameWithLaps(9));

    EXPECT_THAT(http.requests, SizeIs(2));
    EXPECT_EQ(Laps(), 9);
    EXPECT_NE(database->ConfigVersion(), builtInVersion);
    // Only the copy with 9 laps is left: storing it removed the copy with 7.
    EXPECT_THAT(Files::List(Service<UserFolders>().Cache()),
                testing::ElementsAre(CacheOf(GameWithLaps(9)).FullPath()));
}

TEST_F(ConfigLoading, ADamagedCacheIsDownloadedAgain) {
    const std::string text = GameWithLaps(7);
    const SaveFile cache = CacheOf(text);
    // In order: a file encrypted with a different password, one that decrypts well but holds text
    // with another hash, one cut to 101 bytes, an empty one, and a preference of the wrong type.
    const std::function<void()> damages[] = {
        [&] { cache.Write("another password", text); },
        [&] { cache.Write(MetagameConfig::Instance().cachePassword, GameWithLaps(8)); },
        [&] { Files::Replace(cache.FullPath(), Files::Read(cache.FullPath()).substr(0, 101)); },
        [&] { Files::Replace(cache.FullPath(), ""); },
        [&] { Service<Preferences>().SetInt(GameKey, 5); },
    };
    LoadWith("game", text);
    for (const auto& damage : damages) {
        // The reload at the end of a pass writes a good cache again, so the damages do not add up.
        // Clearing the list makes the count of one apply to this pass alone.
        http.requests.clear();
        damage();
        LoadWith("game", text);
        EXPECT_THAT(http.requests, SizeIs(1));
        EXPECT_EQ(Laps(), 7);
    }
}

TEST_F(ConfigLoading, AFailedOrWrongDownloadFailsTheLoadAndIsNotCached) {
    const std::string text = GameWithLaps(7);
    // The first three bodies are correct, so the status alone must fail them, even 204, which is a
    // success code in HTTP. The last has a good status but its text does not match the requested
    // hash.
    for (const auto& [status, body] :
         {std::pair(0, text), {404, text}, {204, text}, {200, GameWithLaps(8)}}) {
        const Task<> load = LoadWithHash("game", Crypto::Sha1Hex(text));
        http.Answer(status, body);
        EXPECT_THAT([&] { Await(load); }, ThrowsMessage<ConfigError>(HasSubstr("CDN download failed")));
        // Neither the file nor its preference may remain, or a later load could take the bad
        // download for a cached copy.
        EXPECT_FALSE(CacheOf(text).Exists());
        EXPECT_FALSE(Service<Preferences>().HasKey(GameKey));
    }

    MetagameConfig::Instance().downloadUrl.clear();
    EXPECT_THAT([&] { LoadWith("game", text); },
                ThrowsMessage<ConfigError>(HasSubstr("no download address")));
}

TEST_F(ConfigLoading, OnlyAHashMayNameAFileOrAnAddress) {
    // A SHA-1 in hex has 40 digits. The third value has the right length but capital letters, the
    // fourth has the right letters but is one too long.
    for (const std::string& hash :
         {std::string("../../keychain"), std::string(), std::string(40, 'A'), std::string(41, 'a')}) {
        EXPECT_THROW(Await(LoadWithHash("game", hash)), ConfigError);
    }
    // A load without hashes is an error as well; it does not fall back on the built-in files.
    EXPECT_THROW(Await(database->Load({})), ConfigError);
    EXPECT_THAT(http.requests, IsEmpty());

    // Storing a new copy deletes the one the preference names. Here the preference names something
    // that is not a hash, so that file has to survive.
    const auto bystander = Service<UserFolders>().Cache() / "bystander";
    Files::Replace(bystander, "keep me");
    Service<Preferences>().SetString(GameKey, "bystander");
    LoadWith("game", GameWithLaps(7));
    EXPECT_TRUE(Files::Exists(bystander));
}

TEST_F(ConfigLoading, ABrokenFileFailsTheLoadAndLeavesTheOldValues) {
    const Json before = Injected(*database);
    for (const std::string& name : ConfigDatabase::ConfigFilesNames()) {
        const std::string whole = BuiltInText(name);
        // LoadWith asks for the hash of the broken text itself, so the download is accepted and
        // the failure comes from reading it. Half a file is not valid JSON; "null" is valid but
        // holds no values.
        for (const std::string& text : {whole.substr(0, whole.size() / 2), std::string("null")}) {
            EXPECT_THROW(LoadWith(name, text), ConfigError) << name;
        }
    }
    // File, text to find, replacement, and a part of the expected message. The text to find must
    // occur in the built-in file: otherwise nothing changes, the load succeeds and the check
    // fails.
    const std::tuple<const char*, const char*, const char*, const char*> edits[] = {
        {"game", "\"maxPlayers\": 6", "\"maxPlayers\": \"six\"", "modes.Versus.maxPlayers"},
        {"cars", "\"Legendary\"", "\"legendary\"", "rarity"},
        {"assists", "\"calibration\": {", "\"calibration\": {\"assistPow\": [], ", "assistPow"},
        {"input", "\"Keyboard\"", "\"Joystick\"", "Joystick"},
        {"currencies", "\"category\": \"Drift\"", "\"category\": \"Drifting\"", "names no car category"},
    };
    for (const auto& [name, from, to, complaint] : edits) {
        const std::string text = Text::Replace(BuiltInText(name), from, to);
        EXPECT_THAT([&] { LoadWith(name, text); }, ThrowsMessage<ConfigError>(HasSubstr(complaint)));
    }
    EXPECT_TRUE(log.Contains("Error importing metagame for CarConfig"));
    // One comparison at the end covers the failed loads above together, since none of them may
    // leave a trace.
    EXPECT_TRUE(Injected(*database) == before);
}

TEST_F(ConfigLoading, AMissingEntryIsLoggedButCarsAndToursMustBeWhole) {
    Json leagues = Json::Parse(BuiltInText("leagues"));
    const std::string missing = database->Leagues()[3]->id.ToString();
    leagues.Remove(missing);
    LoadWith("leagues", leagues.Dump());
    EXPECT_THAT(log.Errors(), testing::ElementsAre("id " + missing + " not found for item: LeagueConfig"));
    // The league that is missing from the new file keeps the values of the earlier load.
    EXPECT_EQ(database->Leagues()[3]->config->league, 3);

    // Each replacement takes index 3 away from the tour that had it, and an incomplete set of
    // tours is refused instead of logged.
    for (const char* index : {"\"tour\": 4", "\"tour\": -1", "\"tour\": 0"}) {
        EXPECT_THROW(LoadWith("tours", Text::Replace(BuiltInText("tours"), "\"tour\": 3", index)),
                     ConfigError);
    }
    // A new database has no car values from an earlier load to keep, so an empty cars file leaves
    // cars without any.
    database = std::make_shared<ConfigDatabase>();
    EXPECT_THAT([&] { LoadWith("cars", "{}"); },
                ThrowsMessage<ConfigError>(HasSubstr("has no configuration")));
}

TEST_F(ConfigLoading, AnUpgradeOnOrderOutlivesAReload) {
    const auto upgrade = catalogue::MakeCarItem("hatch")->GetNextPartUpgrade(CarPartIdentifier::brake);
    // The upgrade was taken before this reload replaces the configuration, and must still name its
    // car, part and id afterwards.
    database->LoadLocal().Result();
    EXPECT_EQ(upgrade->Rewards().at(0),
              Reward(CarUpgradeReward{catalogue::Car("hatch")->id, CarPartIdentifier::brake, upgrade->id}));
}

TEST_F(ConfigLoading, EqualHashesCancelInTheVersion) {
    BuiltInOnlyConfigLoader loader(MetagameConfig::Instance());
    PiggyBankData bank;
    Injector injector(loader);
    injector.Add<PiggyBankConfig>(bank);
    // Hashes combine so that a pair of equal ones drops out, as with exclusive or: one config
    // moves the result away from 17, and adding the same one again brings it back.
    EXPECT_NE(injector.ComputeHash(), 17);
    injector.Add<PiggyBankConfig>(bank);
    EXPECT_EQ(Await(injector.WaitForCompletion()), 17);
}

}  // namespace
}  // namespace velkor
