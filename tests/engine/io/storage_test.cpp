/*
 * Exercises file access, content lookup, preferences, user folders and hashing against a real
 * temporary folder. The preference tests write with one object and read with another, or plant a
 * damaged file first, so that what is checked has passed through the disk. Failures are expected
 * as exceptions, empty results or false with a log line, depending on the call.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/io/content.h"
#include "engine/io/crypto.h"
#include "engine/io/preferences.h"
#include "engine/io/user_folders.h"
#include "tests/engine/core/log_capture.h"

namespace velkor {
namespace {

// The file path is built from the folder, which must therefore be declared before it.
struct Storage : testing::Test {
    LogCapture log;
    TemporaryFolder folder;
    std::filesystem::path file = folder.Path() / "sub" / "file";
};

TEST_F(Storage, ALogStaysBounded) {
    // The lines add up to 790 bytes against a limit of 64. Two files remain, neither above the
    // limit, and the newest line is in the main one.
    for (int i = 0; i < 100; ++i) Files::AppendLine(file, "line " + std::to_string(i), 64);
    EXPECT_THAT(Files::Read(file), testing::EndsWith("line 99\n"));
    ASSERT_EQ(Files::List(file.parent_path()).size(), 2u);
    for (const auto& part : Files::List(file.parent_path())) EXPECT_LE(Files::Read(part).size(), 64u);
}

TEST_F(Storage, APathFromOutsideIsReadOnlyAsARegularFileOfBoundedSize) {
    Files::Replace(file, "1234");
    // The limit is inclusive: four bytes pass with 4 and are refused with 3 below.
    EXPECT_EQ(Files::ReadRegular(file, 4), "1234");
    const std::filesystem::path pipe = folder.Path() / "pipe";
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero never ends,
    // so the kind of file has to be checked rather than its content.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), pipe, folder.Path()}) {
        EXPECT_THAT([&] { Files::ReadRegular(path, 1 << 20); },
                    testing::ThrowsMessage<FileError>(testing::HasSubstr("not a regular file")));
    }
    EXPECT_THAT([&] { Files::ReadRegular(file, 3); },
                testing::ThrowsMessage<FileError>(testing::HasSubstr("larger than 3 bytes")));
}

TEST_F(Storage, ContentNamesCannotLeaveTheContent) {
    EXPECT_TRUE(Content::Exists("CMakeLists.txt"));
    EXPECT_FALSE(Content::TryRead("../CMakeLists.txt"));
    EXPECT_THROW(Content::Read("/etc/passwd"), FileError);
}

TEST_F(Storage, PreferencesSurviveARestartAndKeepTheirKinds) {
    {
        // Save is not called here: the settings must have reached the file by the time this object
        // is destroyed.
        Preferences preferences(file);
        preferences.SetString("name", "Åsa \"ace\"");
        preferences.SetInt("laps", -3);
        preferences.SetFloat("volume", 0.1f);
        preferences.SetInt("gone", 1);
        preferences.DeleteKey("gone");
    }
    const Preferences preferences(file);
    EXPECT_EQ(preferences.GetString("name"), "Åsa \"ace\"");
    EXPECT_EQ(preferences.GetInt("laps"), -3);
    EXPECT_EQ(preferences.GetFloat("volume"), 0.1f);
    EXPECT_FALSE(preferences.HasKey("gone"));
    EXPECT_EQ(preferences.GetInt("name", 7), 7);
    // laps holds a number, so asking for a string gives the fallback instead of a conversion.
    EXPECT_EQ(preferences.GetString("laps", "none"), "none");
}

TEST_F(Storage, DamagedPreferencesAreSetAsideAndStartAfresh) {
    for (const char* damaged : {"", "{\"laps\": 3", "[3]", "\xff\xfe"}) {
        Files::Replace(file, damaged);
        EXPECT_EQ(Preferences(file).GetInt("laps", 7), 7);
        // The damaged bytes are kept unchanged beside the file, and the next round replaces them.
        EXPECT_EQ(Files::Read(file.string() + ".damaged"), damaged);
    }
    // This is valid JSON, but neither number fits its type, so the fallbacks apply instead of a
    // truncated value.
    Files::Replace(file, R"({"laps": 99999999999, "volume": 1e300})");
    EXPECT_EQ(Preferences(file).GetInt("laps", 7), 7);
    EXPECT_EQ(Preferences(file).GetFloat("volume", 1), 1);
}

TEST_F(Storage, AByteThatIsNotUtf8CostsNoOtherSetting) {
    Files::Replace(file, "{\"name\": \"A\xff\", \"laps\": 3}");
    {
        Preferences preferences(file);
        EXPECT_EQ(preferences.GetInt("laps"), 3);
        EXPECT_EQ(preferences.GetString("name"), "A\uFFFD");
        // 0xC3 opens a two-byte sequence that never continues; it comes back as U+FFFD.
        preferences.SetString("other", "B\xc3");
        EXPECT_TRUE(preferences.Save());
    }
    const Preferences preferences(file);
    EXPECT_EQ(preferences.GetString("other"), "B\uFFFD");
    EXPECT_EQ(preferences.GetInt("laps"), 3);
}

TEST_F(Storage, AFailedSaveIsReported) {
    Files::Replace(file, "in the way");
    // The parent of this path is a regular file, so nothing can be created below it.
    Preferences preferences(file / "preferences.json");
    preferences.SetInt("laps", 3);
    EXPECT_FALSE(preferences.Save());
    EXPECT_TRUE(log.Contains("Cannot open"));
}

TEST_F(Storage, FoldersThatNobodyChoseVanish) {
    {
        const UserFolders folders;
        // Assigning to the fixture's member keeps the path known after the folders are gone.
        Files::Replace(file = folders.Cache() / "file", "x");
    }
    EXPECT_FALSE(Files::Exists(file));
}

TEST(Crypto, MatchesThePublishedVectors) {
    EXPECT_EQ(Crypto::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crypto::ToHex(Crypto::DeriveKey("password", "salt", 2, 20)),
              "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    // One, two and three bytes need two, one and no padding signs.
    for (const auto& [bytes, text] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(Crypto::ToBase64(bytes), text);
        EXPECT_EQ(Crypto::FromBase64(text), bytes);
    }
    // Missing padding, padding in the middle, padding alone and a character outside the alphabet.
    for (const char* text : {"Zg", "Z=g=", "====", "Zm9*"}) EXPECT_FALSE(Crypto::FromBase64(text)) << text;
}

}  // namespace
}  // namespace velkor
