/*
 * Checks the player's files from the outside in: encryption and names of a save file, survival of
 * the old file when the process dies while writing, and the byte format of the document inside.
 * File tests work in a temporary folder of their own. The document tests need no files, since they
 * go through ToRawBytes and FromRawBytes.
 */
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
    // A file that does not exist is a FileError, whereas a wrong password or a cut file, below, is
    // a CryptographicError.
    EXPECT_THROW(file.Read("key"), FileError);
    file.Write("key", "Nürburg");
    EXPECT_EQ(file.Read("key"), "Nürburg");
    EXPECT_FALSE(Text::Contains(Files::Read(file.FullPath()), "burg"));
    EXPECT_THROW(file.Read("other"), CryptographicError);

    Files::Replace(file.FullPath(), Files::Read(file.FullPath()).substr(0, 9));
    EXPECT_THROW(file.Read("key"), CryptographicError);
    file.Delete();
    EXPECT_FALSE(file.Exists());
    // A name that leads out of the folder is refused on writing.
    EXPECT_THROW(SaveFile("../save", folder.Path()).Write("key", "x"), FileError);
}

TEST(PlayerFiles, DyingInMidWriteLeavesTheOldFile) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "file";
    // All three write to the same path, so each begins by putting its own "old" over what the one
    // before left.
    const std::function<void(std::string)> writers[] = {
        [&](std::string text) { Preferences(file).SetString("key", text); },
        [&](std::string text) { Keychain(file).Write("key", text); },
        [&](std::string text) { SaveFile("file", folder.Path()).Write("password", text); },
    };
    for (const auto& write : writers) {
        write("old");
        const std::string old = Files::Read(file);
        const auto dieWhileWriting = [&] {
            // Files may grow to 100 bytes, so writing 1000 characters raises SIGXFSZ partway. The
            // handler turns that into SIGKILL, which nothing can catch, so no cleanup runs.
            // EXPECT_EXIT does this in a child process, and the limit and handler do not reach the
            // test itself.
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
    SaveDocument document{.version = 2};
    document.root.Set("a", SaveObject()).Set("x", SaveBool(true));
    document.root.Set("b", SaveObject()).Set("x", SaveString("y"));
    const std::string bytes = document.ToRawBytes();
    // Keys are numbered from 0 in the order of their first use, here a, x, b. The second x is
    // written as the reference "$1", which is 2431 in hex, instead of its name.
    EXPECT_EQ(Crypto::ToHex(bytes),
              "0200000002000000"
              "0161010100000001780501"
              "01620101000000022431030179");
    EXPECT_EQ(SaveDocument::FromRawBytes(bytes).root.Find<SaveObject>("b")->Find<SaveString>("x")->value,
              "y");

    SaveDocument reference;
    // A key that looks like a reference could not be told from one when read back, so writing it
    // is refused.
    reference.root.Set("$0", SaveNumber(1));
    EXPECT_THROW(reference.ToRawBytes(), FormatError);
}

TEST(SaveDocument, ReadsItselfBackAndRefusesDamage) {
    SaveDocument document{.version = -7};
    auto& list = document.root.Set("a", SaveArray());
    list.Add(SaveNumber(1.5));
    list.Add(SaveBool(false));
    // The inner object uses the key a again, which puts a "$0" into the bytes for the damage done
    // below.
    list.Add(SaveObject()).Set("a", SaveArray());
    document.root.Set("long", SaveString(std::string(200, 'x')));
    const std::string bytes = document.ToRawBytes();

    const SaveDocument read = SaveDocument::FromRawBytes(bytes);
    EXPECT_EQ(read.version, -7);
    EXPECT_EQ(read.ToRawBytes(), bytes);
    const auto* items = read.root.Find<SaveArray>("a");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Find<SaveNumber>(0)->value, 1.5);
    EXPECT_FALSE(items->Find<SaveBool>(1)->value);
    EXPECT_EQ(items->Find<SaveObject>(2)->Find<SaveArray>("a")->Count(), 0u);
    EXPECT_EQ(read.root.Find<SaveString>("long")->value, std::string(200, 'x'));
    EXPECT_EQ(SaveDocument::FromRawBytes("").root.Count(), 0u);

    // Each shorter beginning has to be refused. The loop starts at 1 because no bytes at all read
    // as an empty document, as checked above.
    for (size_t length = 1; length < bytes.size(); ++length) {
        EXPECT_THROW(SaveDocument::FromRawBytes(bytes.substr(0, length)), FormatError) << length;
    }
    // The document spells only two keys, so "$9" refers to none.
    EXPECT_THROW(SaveDocument::FromRawBytes(Text::Replace(bytes, "$0", "$9")), FormatError);
    // The length is given because the text contains zero bytes, at which it would otherwise end.
    const std::string unknownKind("\0\0\0\0\1\0\0\0\1k\x09", 11);
    EXPECT_THROW(SaveDocument::FromRawBytes(unknownKind), FormatError);
    // Keeps the bytes up to the first value, then opens 100,000 arrays, each inside the last. This
    // has to end in a FormatError and not in an exhausted stack.
    std::string bottomless = bytes.substr(0, 10);
    for (int i = 0; i < 100'000; ++i) bottomless.append("\2\1\0\0\0", 5);
    EXPECT_THROW(SaveDocument::FromRawBytes(bottomless), FormatError);
}

}  // namespace
}  // namespace velkor
