/*
 * Pins the wire format of the gameplay messages and of MatchSetupInfo. Sample bodies are written
 * and compared with layouts spelled out in hex, then read back and written again, so the records
 * need no comparison of their own. Other tests damage single bytes of a sample, or write a body by
 * hand, to see what the readers refuse and what they tolerate. The helpers turn records into hex
 * text and expand the shorthand of the layouts.
 */
#include "net/messages/gameplay_messages.h"

#include "race/match/match_setup_info.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/net/messages/sample_messages.h"

namespace velkor {
namespace {

std::string Hex(ByteView bytes) {
    std::string text;
    for (const auto byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::string HexOf(const auto& record) {
    KcpNetworkWriterWrapper writer;
    record.Serialize(writer);
    return Hex(writer.Written());
}

/// Drops the spaces, and turns "<a1>" into an id of sixteen such bytes.
std::string Expand(std::string_view layout) {
    std::string text;
    for (size_t at = 0; at < layout.size(); ++at) {
        if (layout[at] == '<') {
            for (int i = 0; i < 16; ++i) text += layout.substr(at + 1, 2);
            // Together with the loop's own increment this passes the four characters of "<a1>".
            at += 3;
        } else if (layout[at] != ' ') {
            text += layout[at];
        }
    }
    return text;
}

void Read(auto& body, ByteView bytes) {
    KcpNetworkReaderWrapper reader(bytes);
    body.Deserialize(reader);
    // Bytes left over mean that the reader and the writer disagree on the length. When Deserialize
    // throws, this check is not reached.
    EXPECT_TRUE(reader.Unread().empty());
}

using GameplayMessagesTest = WorldTest;

TEST_F(GameplayMessagesTest, EveryBodyHasItsLayoutReadsBackAndFailsWhenCutShort) {
    // Numbers are little-endian: 93010000 is 0x193, or 403, and 0000803f is 1.0f. A string starts
    // with a 16-bit length one higher than its character count, so "No" is 0300 4e6f. In GameState
    // a byte 01 comes before each of the three race end values to say that it is present.
    // UserInput and CarState are filled in by their own Serialize, so only their place in the body
    // is pinned here. Changing a layout breaks peers that still use the old one.
    const std::vector<std::tuple<MessageType, std::string, std::string>> layouts = {
        {1010, "ReadyForMatch", ""},
        {1020, "JoinMatchError", "93010000 0300 4e6f"},
        {1025, "RequestJoinMatch", "00112233445566778899aabbccddeeff <a1> 0000 <00>"},
        {3000, "Input", "01000000" + HexOf(UserInput{.tick = 7}) + "00000040"},
        {4000, "PrepareMatch", "<a1> 0000803f"},
        {5000, "JoinedMatch",
         "0b00 <a1> 0300 416c <a2> <a3> 05000000 <a4> 02000000 02000000 09000000 00000000 00000000"
         "01000000 <a5> <a6> <a7> <a8> 06000000 00000040 03000000 0c00"},
        {5010, "LeftMatch", "0b00"},
        {5015, "GameState",
         "0400 0000803f 01000000 ffffffff 02000000 00000040 00008040 0b00 00000041" + HexOf(CarState()) +
             "01 03000000 0000003f 01000000 00008041 01000000 <a1> 01 01000000 0b00 01000000 00000042"
             "01 01000000 0b00 00008042 01 7b38d360ba010000"},
        {5020, "StartCountDown", "0000803f"},
        {5025, "SyncTime", "00000000 00000000"},
        {5035, "Emoji", "02000000 0b00"},
        {5040, "UseAbility", "02000000 1400 0000803f 0b00 00000040 00008040 00000041"},
        {5041, "DestroyAbility", "1400"},
    };
    for (const auto& [id, name, layout] : layouts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GameplayMsg::GetMsgName(id), name);
        const Bytes bytes = BytesOf(*SampleBody(id));
        EXPECT_EQ(Hex(bytes), Expand(layout));

        const auto copy = GameplayMsg::GetMsgInstance(id);
        Read(*copy, bytes);
        EXPECT_EQ(BytesOf(*copy), bytes);
        // Each shorter prefix must throw, so a reader may not treat missing bytes at the end as
        // defaults. An empty body has no shorter prefix and skips the loop.
        for (size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_THROW(Read(*GameplayMsg::GetMsgInstance(id), ByteView(bytes).first(size)), WireError);
        }
    }
    EXPECT_THROW(GameplayMsg::GetMsgInstance(1), WireError);
}

TEST_F(GameplayMessagesTest, RefusesValuesThatMakeNoSense) {
    // Each row overwrites one byte of a valid sample. Offset 9 of GameState is the top byte of the
    // car count, so 0x7f gives 0x7f000001 and 0xff a negative number. In JoinedMatch the parts
    // start at 78 as pairs of identifier and level: brake (2) with 9, then master (0) with 0.
    // Writing 0 at 78 thus repeats master, 1 at 86 leaves no master part, and 2 at 90 raises its
    // level beyond what the deck's one ability allows. A layout change moves these offsets.
    const std::vector<std::tuple<const char*, MessageType, size_t, std::uint8_t>> faults = {
        {"race state", GameplayMsg::GameState, 0, 6},
        {"huge car count", GameplayMsg::GameState, 9, 0x7f},
        {"negative car count", GameplayMsg::GameState, 9, 0xff},
        {"unknown part", GameplayMsg::JoinedMatch, 78, 6},
        {"repeated part", GameplayMsg::JoinedMatch, 78, 0},
        {"abilities without a car level", GameplayMsg::JoinedMatch, 86, 1},
        {"too few abilities for the level", GameplayMsg::JoinedMatch, 90, 2},
        {"huge input count", GameplayMsg::Input, 3, 0x7f},
    };
    for (const auto& [what, id, offset, value] : faults) {
        Bytes bytes = BytesOf(*SampleBody(id));
        bytes[offset] = value;
        EXPECT_THROW(Read(*GameplayMsg::GetMsgInstance(id), bytes), WireError) << what;
    }

    // The map keys are not written, only the id inside each car state. Both states hold the same
    // default id, so the reader meets one car twice.
    GameStateMessage twins;
    twins.raceState.carStates = {{1, std::make_shared<RaceCarState>()},
                                 {2, std::make_shared<RaceCarState>()}};
    EXPECT_THROW(Read(twins, BytesOf(twins)), WireError);
}

TEST_F(GameplayMessagesTest, AnOversizedBatchIsReadToItsEndAndKeepsTheFirstThirty) {
    KcpNetworkWriterWrapper writer;
    writer.Write(35);
    for (std::uint32_t tick = 0; tick < 35; ++tick) UserInput{.tick = tick}.Serialize(writer);
    writer.Write(9.0f);

    InputMessage batch;
    // The five surplus entries must still be consumed, or the time stamp would be read from the
    // middle of an input.
    Read(batch, writer.Written());
    EXPECT_EQ(batch.Count(), 30u);
    EXPECT_EQ(batch.Entries().back().tick, 29u);
    EXPECT_EQ(batch.TimeStamp(), 9.0f);
}

TEST_F(GameplayMessagesTest, MatchSetupInfoCarriesItsProfiles) {
    // 258 is 0x0102, so its bytes 02 01 show the byte order.
    MatchSetupInfo info{.serverAddress = "h", .port = 258};
    EXPECT_EQ(HexOf(info), Expand("<00> <00> 0200 68 02010000 <00> <00> 00000000"));

    info.matchProfiles = {{.playerName = "Al", .isBot = true}, {.playerName = "Bo"}};
    KcpNetworkWriterWrapper writer;
    info.Serialize(writer);
    MatchSetupInfo copy;
    Read(copy, writer.Written());
    EXPECT_EQ(HexOf(copy), HexOf(info));
    // The flag was set in info and is lost on the way, because it is not written. That is also why
    // the copy is compared by its bytes.
    EXPECT_FALSE(copy.matchProfiles[0].isBot);
}

}  // namespace
}  // namespace velkor
