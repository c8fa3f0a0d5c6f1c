/*
 * Checks identifiers as text, bytes, hash and sort order, then the collections keyed by them.
 * Parsing accepts several spellings but printing gives one, so text is compared through ToString.
 * Sequential ids depend on those made before them in the same process, which is why that test
 * makes them in a set order. The list test checks all positions after each round of changes.
 */
#include "foundation/unique_id.h"

#include <gmock/gmock.h>

#include "foundation/uniquely_identified_list.h"

namespace velkor {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

TEST(UniqueId, ParsesLenientlyAndPrintsOneForm) {
    for (const char* text : {"{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}", "6ba7b8109dad11d180b400c04fd430c8!"}) {
        EXPECT_EQ(UniqueId(text).ToString(), "6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    }
    // Without its last four digits the hyphenated text is 32 characters long, the length of the
    // bare form, so a hyphen is met where a digit belongs. The next text has 31 digits and fits no
    // form.
    EXPECT_THAT([] { UniqueId::Parse("6ba7b810-9dad-11d1-80b4-00c04fd4"); },
                ThrowsMessage<FormatError>("Not a hex character"));
    EXPECT_THAT([] { UniqueId::Parse("6ba7b8109dad11d180b400c04fd430c"); },
                ThrowsMessage<FormatError>("Unrecognized format"));
    EXPECT_FALSE(UniqueId::TryParse(""));
}

TEST(UniqueId, BytesOrderAndHashFollowTheText) {
    // 16 bytes for the id and 2 to spare: offset 2 just fits, while offset 3 leaves only 15.
    std::array<uint8_t, 18> wire{};
    UniqueId::NamespaceDNS.GetBytes(wire, 2);
    EXPECT_EQ(wire[2], 0x6b);
    EXPECT_EQ(UniqueId::FromBytes(std::span(wire).subspan(2)), UniqueId::NamespaceDNS);
    EXPECT_THROW(UniqueId::NamespaceDNS.GetBytes(wire, 3), std::invalid_argument);
    EXPECT_THROW(UniqueId::FromBytes(std::span(wire).subspan(3)), std::invalid_argument);

    // The first byte must compare unsigned; as signed, 0x80 would be below 0x7f.
    EXPECT_GT(UniqueId("80000000000000000000000000000000"), UniqueId("7fffffffffffffffffffffffffffffff"));
    // The third group counts as signed 16 bits, so 8000 becomes 0xFFFF8000 and its high bits cover
    // the 1234 beside it. The 1, 2 and 4 then make the low digit 7.
    EXPECT_EQ(UniqueId("00000001-1234-8000-0000-000200000004").GetHashCode(), int32_t(0xFFFF8007));
}

TEST(UniqueId, GeneratesEachVersion) {
    EXPECT_EQ(UniqueId::Generate().Version(), 4);
    EXPECT_NE(UniqueId::Generate(), UniqueId::Generate());
    // A long name first, so that the short one follows in a grown buffer that still holds the long one.
    std::string longName;
    while (longName.size() < 350) longName += "velkor/";
    EXPECT_EQ(UniqueId::GenerateName(UniqueId::NamespaceURL, longName).ToString(),
              "c0df67e4-0f09-57c6-9b58-11371c61d1ad");
    EXPECT_EQ(UniqueId::GenerateName(UniqueId::NamespaceDNS, "www.example.com").ToString(),
              "2ed6657d-e927-568b-95e1-2665a8aea6a2");

    // A virtual clock stands still between its steps and may be behind another world's: ids of one moment,
    // or of an earlier one, are new all the same, and those of one moment keep the order they were made in.
    const DateTime moment(2031, 3, 14, 9, 26, 53);
    const UniqueId earlier = UniqueId::GenerateSequential(moment);
    for (const DateTime next : {moment, moment.AddSeconds(1)})
        EXPECT_TRUE(UniqueId::SequentialComparer::Compare(earlier, UniqueId::GenerateSequential(next)) < 0);
    const UniqueId before = UniqueId::GenerateSequential(moment.AddSeconds(-1));
    EXPECT_NE(before, UniqueId::GenerateSequential(moment.AddSeconds(-1)));
    EXPECT_TRUE(UniqueId::SequentialComparer::Compare(before, earlier) < 0);
    // A random id has no place in the sequential order, so it is refused rather than compared.
    EXPECT_THROW((void)UniqueId::SequentialComparer::Compare(earlier, UniqueId::Generate()), FormatError);
}

struct Item {
    // A default-made item draws a new id, so {} below is a new key at each use.
    UniqueId id = UniqueId::Generate();
    UniqueId GetUniqueId() const { return id; }
};

TEST(UniquelyIdentifiedList, KeepsPositionsRightAtEverySize) {
    UniquelyIdentifiedList<Item> list;
    const auto expectPositions = [&] {
        for (size_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.IndexOf(list[i].id), static_cast<int>(i));
    };
    while (list.Count() < 14) {
        // Inserting in the middle shifts the later items, and Set swaps one key for another;
        // IndexOf must follow both.
        list.Insert(list.Count() / 2, {});
        list.Set(0, {});
        EXPECT_THAT([&] { list.Add(list[0]); },
                    ThrowsMessage<std::invalid_argument>(StartsWith("Duplicated key: ")));
        expectPositions();
    }
    while (list.Count() > 0) {
        const UniqueId id = list[0].id;
        EXPECT_TRUE(list.Remove(id));
        EXPECT_THROW(list[id], std::out_of_range);
        expectPositions();
    }
}

TEST(UniquelyIdentified, SingleRefusesTwins) {
    const Item item;
    const std::vector<const Item*> twins = {&item, &item};
    EXPECT_EQ(UniquelyIdentifiedExtensions::FirstOrDefault(twins, item.id), &item);
    EXPECT_EQ(UniquelyIdentifiedExtensions::SingleOrDefault(twins, item.id), nullptr);
    EXPECT_THROW(UniquelyIdentifiedExtensions::Single(twins, item.id), std::logic_error);
    EXPECT_THROW(UniquelyIdentifiedExtensions::First(twins, UniqueId::Empty), std::logic_error);
    EXPECT_THROW(UniquelyIdentifiedExtensions::ToUniquelyIdentifiedList(twins), std::invalid_argument);

    const std::vector<Item> items(3);
    const auto list = UniquelyIdentifiedExtensions::ToUniquelyIdentifiedList(std::views::reverse(items));
    EXPECT_EQ(list.IndexOf(items[0].id), 2);
    EXPECT_EQ(list[0].id, items[2].id);
}

}  // namespace
}  // namespace velkor
