#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/core/text.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/user_folders.h"
#include "foundation/save/save_document.h"
#include "foundation/save/save_file.h"
#include "platform/system/keychain.h"

namespace velkor {
namespace {

TEST(SaveFile, GivesItsTextOnlyToItsPassword) {
    const TemporaryFolder folder;
    const SaveFile file("save", folder.Path());
    EXPECT_THROW(file.Read("key"), FileError);
    file.Write("key", "Nürburg");
    EXPECT_EQ(file.Read("key"), "Nürburg");
    EXPECT_FALSE(Text::Contains(Files::Read(file.FullPath()), "burg"));
    EXPECT_THROW(file.Read("other"), CryptographicError);

    Files::Replace(file.FullPath(), Files::Read(file.FullPath()).substr(0, 9));
    EXPECT_THROW(file.Read("key"), CryptographicError);
    file.Delete();
    EXPECT_FALSE(file.Exists());
    EXPECT_THROW(SaveFile("../save", folder.Path()).Write("key", "x"), FileError);
}

TEST(PlayerFiles, DyingInMidWriteLeavesTheOldFile) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "file";
    const std::function<void(std::string)> writers[] = {
        [&](std::string text) { Preferences(file).SetString("key", text); },
        [&](std::string text) { Keychain(file).Write("key", text); },
        [&](std::string text) { SaveFile("file", folder.Path()).Write("password", text); },
    };
    for (const auto& write : writers) {
        write("old");
        const std::string old = Files::Read(file);
        const auto dieWhileWriting = [&] {
            const rlimit tiny{100, 100};
            setrlimit(RLIMIT_FSIZE, &tiny);
            std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
            write(std::string(1000, 'n'));
        };
        EXPECT_EXIT(dieWhileWriting(), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(Files::Read(file), old);
    }
}

TEST(SaveDocument, SpellsEachKeyOnce) {
    const SaveDocument document{2, Json::Parse(R"({"a": {"x": true}, "b": {"x": "y"}})")};
    EXPECT_EQ(Crypto::ToHex(document.ToRawBytes()),
              "0200000002000000"
              "0161010100000001780501"
              "01620101000000022431030179");
    EXPECT_THROW((SaveDocument{0, Json::Parse(R"({"$0": 1})")}.ToRawBytes()), FormatError);
}

TEST(SaveDocument, ReadsItselfBackAndRefusesDamage) {
    SaveDocument document{-7, Json::Parse(R"({"a": [1.5, false, {"a": []}]})")};
    document.root["long"] = std::string(200, 'x');
    const std::string bytes = document.ToRawBytes();
    EXPECT_EQ(SaveDocument::FromRawBytes(bytes).root, document.root);
    EXPECT_EQ(SaveDocument::FromRawBytes(bytes).version, -7);
    EXPECT_EQ(SaveDocument::FromRawBytes("").root, Json::Object());

    for (size_t length = 1; length < bytes.size(); ++length) {
        EXPECT_THROW(SaveDocument::FromRawBytes(bytes.substr(0, length)), FormatError) << length;
    }
    EXPECT_THROW(SaveDocument::FromRawBytes(Text::Replace(bytes, "$0", "$9")), FormatError);
    std::string bottomless = bytes.substr(0, 10);
    for (int i = 0; i < 100'000; ++i) bottomless.append("\2\1\0\0\0", 5);
    EXPECT_THROW(SaveDocument::FromRawBytes(bottomless), FormatError);
}

}  // namespace
}  // namespace velkor
