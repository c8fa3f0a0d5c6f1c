/*
 * Covers how texts are chosen, formatted and replaced by downloaded ones. The fixture writes a
 * small set of language files into a temporary folder and loads a manager from it in Spanish, so a
 * test can tell from the wording which file answered. Download adds a fake HTTP client and plays
 * the server's two replies, first the information about a file and then the file itself. The last
 * test leaves the fixture aside and compares the game's own Spanish and English texts.
 */
#include <set>

#include "engine/canvas/text/label.h"
#include "engine/io/content.h"
#include "engine/io/json.h"
#include "engine/io/user_folders.h"
#include "platform/system/device.h"
#include "tests/engine/io/fake_http_client.h"
#include "tests/engine/scene/world_test_base.h"
#include "ui/localization/download_strings.h"
#include "ui/localization/localization_manager.h"
#include "ui/localization/localized_labels.h"

namespace velkor {
namespace {

using Status = RemoteAssetsClient::LocalizationStatus;

// A device that claims any language and region, so the choice of a language can be tested without
// depending on the machine.
struct DeviceIn : Device {
    DeviceIn(std::string languageCode, std::string regionCode) : language(languageCode), region(regionCode) {}
    std::string LanguageCode() const override { return language; }
    std::string RegionCode() const override { return region; }

    std::string language;
    std::string region;
};

class Localization : public WorldTest {
protected:
    Localization() {
        // The metadata names more languages than have files here: just English and Spanish get
        // texts. The files must exist before Load reads them.
        WriteMetadata(R"(["en", "es", "fr", "zh-Hans", "zh-Hant", "nl-NL", "ar"])");
        Files::Replace(builtIn.Path() / "en.json",
                       R"({"only": "English", "laps": "{0} laps", "gap": "no gap", "car": "car"})");
        Files::Replace(builtIn.Path() / "es.json",
                       R"({"laps": "{0} vueltas", "gap": "a {0}", "car": "coche"})");
        Load();
    }

    // Takes the languages as JSON text and puts them in unchanged. The doubled braces are how fmt
    // writes a single one.
    void WriteMetadata(std::string_view languages) {
        Files::Replace(
            builtIn.Path() / "localization_metadata.json",
            fmt::format(R"({{"build_time_languages": {}, "kelvo_i18n_version": 1.4, "using_keep_file": 0}})",
                        languages));
    }

    // Also called in the middle of a test to start over from the files, which drops texts merged
    // by an earlier load.
    void Load() {
        manager.Initialize("es", builtIn.Path());
        manager.LoadLanguageStrings();
    }

    // The folder is known once Initialize has run, which the constructor sees to. An empty name
    // gives the folder itself.
    std::filesystem::path Downloaded(const char* name) const {
        return manager.GetFiles().downloadedStringsPath / name;
    }

    TemporaryFolder builtIn;
    LocalizationManager& manager = LocalizationManager::Create();
};

TEST_F(Localization, ALookupFallsBackToEnglishAndThenToTheKey) {
    EXPECT_EQ(manager.GetLocalizedString("laps", 3), "3 vueltas");
    EXPECT_EQ(LocalizedText("laps", 3), "3 vueltas");
    EXPECT_EQ(manager.GetLocalizedString("only"), "English");
    EXPECT_EQ(manager.GetLocalizedString("nowhere"), "nowhere");
    // The Spanish text wants a parameter and gets none, so it cannot be formatted and the English
    // one, which needs none, is used.
    EXPECT_EQ(manager.GetLocalizedString("gap"), "no gap");
    // Here both languages want a parameter, so nothing but the key is left. The failure is logged,
    // not thrown.
    EXPECT_EQ(manager.GetLocalizedString("laps"), "laps");
    EXPECT_TRUE(log.Contains("[Kelvo.LocalizationManager] Format exception"));
    manager.SetPreferredLanguage("en");
    EXPECT_EQ(manager.GetLocalizedString("car"), "car");
}

TEST(Preprocessing, ChangesCaseQuotesAndDirection) {
    using enum LocalizationPreprocess;
    // The first two cases also lower the remaining letters, accents included, and in Turkish a
    // small i becomes a dotted capital. Quotes are removed inside a tag but kept in the text. For
    // Arabic each piece between bars or line breaks is turned round by itself, while tags and
    // placeholders stay readable: "d{0}e" becomes "e{0}d".
    const std::tuple<const char*, LocalizationPreprocess, Language, const char*> cases[] = {
        {"ñANDÚ áGIL", FirstUpperCase, Language::Spanish, "Ñandú ágil"},
        {"ñANDÚ áGIL", CamelCase, Language::Spanish, "Ñandú Ágil"},
        {"", FirstUpperCase, Language::English, ""},
        {"iki", AllUpperCase, Language::Turkish, "İKİ"},
        {R"("a" <color="#FF9900">"b"</color>)", None, Language::English, R"("a" <color=#FF9900>"b"</color>)"},
        {"a<b>b</b>c|d{0}e\nf", None, Language::Arabic, "c<b>b</b>a|e{0}d\nf"},
    };
    for (const auto& [text, preprocess, language, expected] : cases)
        EXPECT_EQ(PreprocessString(text, preprocess, language, true), expected);
}

TEST_F(Localization, TheDeviceChoosesAmongTheLanguagesOfTheBuild) {
    const auto moveTo = [&](const char* language, const char* region) {
        world.Provide<Device>(std::make_shared<DeviceIn>(language, region));
        world.PauseChanged.Raise(false);  // the region is read again on resuming
    };
    // The region matters where the build has variants, as with the two kinds of Chinese. French
    // from Canada gets plain French, and German, which the build lacks, gets English.
    const char* cases[][3] = {{"fr", "CA", "fr"},
                              {"zh", "CN", "zh-Hans"},
                              {"zh", "TW", "zh-Hant"},
                              {"nl", "NL", "nl-NL"},
                              {"de", "", "en"}};
    for (const auto& [language, region, expected] : cases) {
        moveTo(language, region);
        EXPECT_EQ(manager.GetSystemLanguage()->id, expected);
    }
    moveTo("es", "MX");
    // The fixture's files have no such key, so this text shows that Start loads the game's own
    // languages and picks Spanish from the device.
    EXPECT_EQ(LocalizationManager::Start().GetLocalizedString("general.cancel"), "Cancelar");
}

TEST_F(Localization, OnlyArabicReadsFromRightToLeft) {
    for (const auto& [id, leftToRight] : {std::pair{"ar", false}, {"fr", true}, {"nl-NL", true}}) {
        manager.SetSelectedLanguage(id);
        EXPECT_EQ(manager.IsLeftToRightLanguage(), leftToRight) << id;
    }
}

TEST_F(Localization, BrokenMetadataLeavesEnglish) {
    // One text is cut short and one is a list instead of an object. The third parses, but its
    // version is a string where the fixture writes a number, and it has no "using_keep_file".
    for (const char* text : {"{", "[]", R"({"build_time_languages": ["en"], "kelvo_i18n_version": "1.0"})"}) {
        Files::Replace(builtIn.Path() / "localization_metadata.json", text);
        // A manager of its own, as the fixture's has already read good metadata. No language is
        // preferred, so nothing but the fallback can supply the text.
        LocalizationManager fresh;
        fresh.Initialize(std::nullopt, builtIn.Path());
        fresh.LoadLanguageStrings();
        EXPECT_EQ(fresh.GetSystemLanguage(), nullptr);
        EXPECT_EQ(fresh.GetFiles().version, "0.0");
        EXPECT_EQ(fresh.GetLocalizedStringWithPreprocessing("car", LocalizationPreprocess::AllUpperCase),
                  "CAR");
    }
}

TEST_F(Localization, OnlyANewerDownloadReplacesTexts) {
    // Versions are compared part by part: 1.10 is above 1.4 because 10 is above 4, and 1.4.0 is
    // above 1.4 because it has one part more. An equal version, one that is unreadable or absent,
    // and a file cut short leave the built-in text in place.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"car": "auto", "kelvo_i18n_version": "1.10"})", "auto"},
        {R"({"car": "auto", "kelvo_i18n_version": "1.4.0"})", "auto"},
        {R"({"car": "auto", "kelvo_i18n_version": "1.4"})", "coche"},
        {R"({"car": "auto", "kelvo_i18n_version": "new"})", "coche"},
        {R"({"car": "auto"})", "coche"},
        {R"({"car": "au)", "coche"}};
    for (const auto& [file, expected] : cases) {
        Files::Replace(Downloaded("es.json"), file);
        Load();
        EXPECT_EQ(manager.GetLocalizedString("car"), expected) << file;
        // The download has no such key, so it is laid over the built-in texts and does not take
        // their place as a whole.
        EXPECT_EQ(manager.GetLocalizedString("laps", 2), "2 vueltas");
    }
}

TEST_F(Localization, KeyedLabelsRefreshWhenShownOrTold) {
    SceneObject& parent = SceneObject::Create("Parent");
    auto& above = parent.AddComponent<Label>();
    auto& plain = parent.AddComponent<localization::LocalizedText>("gap");
    SceneObject& child = parent.CreateChild("Child");
    auto& below = child.AddComponent<Label>();
    auto& pro = child.AddComponent<LocalizedTextPro>("laps");
    // The two components differ here. The plain one fills its label with the first parameters and
    // keeps "a 1", while the other follows each change and ends at "2 vueltas".
    for (const char* parameter : {"1", "2"}) {
        plain.SetParameters({parameter});
        pro.SetParameters({parameter});
    }
    EXPECT_EQ(above.Text() + ", " + below.Text(), "a 1, 2 vueltas");

    manager.SetPreferredLanguage("en");
    // Choosing a language does not by itself rewrite labels in view. The broadcast does, and it
    // turns the upper label into "no gap" as well.
    LocalizationManager::BroadcastLanguageChangedMessage();
    EXPECT_EQ(below.Text(), "2 laps");
    manager.SetPreferredLanguage("es");
    // Without a broadcast, just the child is hidden and shown again, so it returns to Spanish
    // while its parent keeps the English text.
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_EQ(above.Text() + ", " + below.Text(), "no gap, 2 vueltas");
}

class Download : public Localization {
protected:
    // The first reply of the server: where the file lies, its language, and the version that is
    // weighed against the build's.
    static std::string Info(const char* language, const char* url = "https://cdn/file",
                            const char* version = "2.0") {
        return fmt::format(
            R"({{"url": "{}", "language": "{}", "version": 5, "metadata": {{"kelvo_i18n_version": "{}"}}}})",
            url, language, version);
    }

    // Plays one whole download. The task starts first, so that there is a request to answer, and
    // the file is served only if the first reply led to a second request. Both answers are given
    // before the wait, which would otherwise run into the timeout.
    Status Ask(int status, std::string info, int fileStatus = 200, std::string file = R"({"car": "auto"})") {
        const auto task =
            DownloadStrings(manager, RemoteAssetsClient("https://assets", "my game&co", 12), 5.0);
        http.Answer(status, std::move(info));
        if (http.OpenCount() > 0) http.Answer(fileStatus, std::move(file));
        return AwaitInRealTime(task)->status;
    }

    FakeHttpClient& http = FakeHttpClient::Install(world);
};

TEST_F(Download, NewTextsAreMergedOnce) {
    // A file for a related but different language is fetched and reported, yet the Spanish texts
    // in use stay as they were.
    EXPECT_EQ(Ask(200, Info("es-419")), Status::DifferentLanguageDownloaded);
    // The space and the ampersand of the project's name are escaped, as a bare ampersand would
    // begin another parameter.
    EXPECT_EQ(http.requests[0].url,
              "https://assets/api/url/"
              "localization?language=es&platform=android&buildNumber=12&projectName=my%20game%26co");
    EXPECT_EQ(manager.GetLocalizedString("car"), "coche");
    EXPECT_EQ(Ask(200, Info("es")), Status::SameLanguageDownloaded);
    EXPECT_EQ(manager.GetLocalizedString("car"), "auto");
    // The same version was stored a moment ago, so it is not fetched again.
    EXPECT_EQ(Ask(200, Info("es")), Status::Latest);

    // With the stored record damaged, the next request still answers Latest, and the one after it
    // downloads the file anew.
    Files::Replace(Downloaded("es_meta.json"), "broken");
    EXPECT_EQ(Ask(200, Info("es")), Status::Latest);
    EXPECT_EQ(Ask(200, Info("es")), Status::SameLanguageDownloaded);
}

TEST_F(Download, ABrokenDownloadedFileMergesNothing) {
    for (const char* file : {R"({"car": )", "null"}) {
        // Without this the second round would find the version already stored and never fetch its
        // file.
        std::filesystem::remove(Downloaded("es_meta.json"));
        // The status tells that the file arrived, not that its texts could be used. One file is
        // cut short, the other is valid JSON but not an object.
        EXPECT_EQ(Ask(200, Info("es"), 200, file), Status::SameLanguageDownloaded);
        EXPECT_EQ(manager.GetLocalizedString("car"), "coche");
    }
    EXPECT_TRUE(log.Contains("Failed to read downloaded JSON file"));
    EXPECT_TRUE(log.Contains("Could not deserialize json, string is: null"));
}

TEST_F(Download, AFailureOrAHostileAnswerWritesNothing) {
    // Put there first, to show at the end that no failure overwrites an earlier download.
    Files::Replace(Downloaded("es.json"), "old");
    EXPECT_EQ(Ask(404, ""), Status::NotFound);
    // Having no newer texts is ordinary, so a 404 logs no error. This is checked before the
    // failures below, which may log theirs.
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
    EXPECT_EQ(Ask(0, ""), Status::NetworkError);
    EXPECT_EQ(Ask(500, ""), Status::ServerError);
    EXPECT_EQ(Ask(200, "<html>"), Status::ServerError);
    // The language becomes part of a file name, so one with a path in it is refused.
    EXPECT_EQ(Ask(200, Info("../keychain")), Status::ServerError);
    // An address that is not on the web is refused too, and is reported like a file that could not
    // be fetched.
    EXPECT_EQ(Ask(200, Info("es", "file:///etc/passwd")), Status::DownloadS3Error);
    EXPECT_EQ(Ask(200, Info("es"), 0), Status::DownloadS3Error);
    // The offered version equals the build's own, so there is nothing to gain from it.
    EXPECT_EQ(Ask(200, Info("es", "https://cdn/file", "1.4")), Status::UserCancel);
    // The old file is still alone in the folder, with no record or half-written file beside it.
    EXPECT_THAT(Files::List(Downloaded("")), testing::SizeIs(1));
    EXPECT_EQ(Files::Read(Downloaded("es.json")), "old");
}

/// The indices of the "{0}" items of each text of a language.
std::map<std::string, std::set<char>> PlaceholdersOf(const std::string& language) {
    std::map<std::string, std::set<char>> placeholders;
    for (const std::string& file : Content::List("languages/" + language, ".json")) {
        const Json area = Json::Parse(Content::Read(file));
        for (const auto& [key, value] : area.Members()) {
            // Files of one language are merged: a key in two of them keeps only one text, by chance.
            EXPECT_FALSE(placeholders.contains(key)) << key << " again in " << file;
            // A set, since a translation may use its placeholders in another order or repeat one.
            // A text without any still gets an entry, so its key is compared as well.
            auto& items = placeholders[key];
            const std::string& text = value.AsString();
            for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
                items.insert(text[at + 1]);
        }
    }
    return placeholders;
}

TEST(Languages, SpanishAndEnglishHaveTheSameKeysAndPlaceholders) {
    // Compares keys and placeholders at once: a missing translation and a lost "{1}" both make the
    // maps differ, and the matcher names the entries at fault.
    EXPECT_THAT(PlaceholdersOf("es"), testing::ContainerEq(PlaceholdersOf("en")));
}

}  // namespace
}  // namespace velkor
