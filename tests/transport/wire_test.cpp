/*
 * Pins down the bytes that the transport puts on the wire. Values are written and compared with
 * bytes spelled out by hand, then read back from those same bytes, so writer and reader cannot
 * drift apart together. The other tests cover lengths that are refused and the envelope around a
 * message body.
 */
#include <gmock/gmock.h>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "transport/link/kcp_framing.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

/// Checks the bytes of a value, that they read back, and that no shorter run of them does.
template <class T, class Read>
void ExpectEncoding(const T& value, Read read, const Bytes& expected) {
    KcpNetworkWriterWrapper writer;
    writer.Write(value);
    EXPECT_EQ(writer.ToArray(), expected);

    KcpNetworkReaderWrapper reader(expected);
    EXPECT_EQ((reader.*read)(), value);
    EXPECT_TRUE(reader.Unread().empty());
    // One byte short, the read must throw rather than make up a value. The expected bytes may
    // therefore not be empty.
    reader.SetReader(ByteView(expected).first(expected.size() - 1));
    EXPECT_THROW((reader.*read)(), WireError);
}

TEST(Wire, EncodesEachPrimitiveLittleEndian) {
    using R = INetworkReader;
    using Text = std::optional<std::string>;
    ExpectEncoding(u'€', &R::ReadChar, {0xAC, 0x20});
    ExpectEncoding(std::int8_t{-2}, &R::ReadSByte, {0xFE});
    ExpectEncoding(std::int16_t{-2}, &R::ReadInt16, {0xFE, 0xFF});
    ExpectEncoding(0x01020304, &R::ReadInt32, {4, 3, 2, 1});
    ExpectEncoding(std::uint64_t{0x0102030405060708}, &R::ReadUInt64, {8, 7, 6, 5, 4, 3, 2, 1});
    ExpectEncoding(-2.0, &R::ReadDouble, {0, 0, 0, 0, 0, 0, 0, 0xC0});
    ExpectEncoding(true, &R::ReadBoolean, {1});
    ExpectEncoding(Decimal{.flags = 1, .high = 2, .low = 3, .middle = 4}, &R::ReadDecimal,
                   {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
    // A string is led by its byte count plus one in two bytes, which leaves 0 for no string at
    // all. An empty string is 1, and "é", two bytes in UTF-8, is 3.
    ExpectEncoding(Text(), &R::ReadString, {0, 0});
    ExpectEncoding(Text(""), &R::ReadString, {1, 0});
    ExpectEncoding(Text("é"), &R::ReadString, {3, 0, 0xC3, 0xA9});
    ExpectEncoding(Color32{1, 2, 3, 4}, &R::ReadColor32, {1, 2, 3, 4});
    const Bytes floats{0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F};
    ExpectEncoding(Vector3{1, 2, -2}, &R::ReadVector3, Bytes(floats.begin(), floats.end() - 4));
    ExpectEncoding(Quaternion{1, 2, -2, 0.5f}, &R::ReadQuaternion, floats);
    ExpectEncoding(Color{1, 2, -2, 0.5f}, &R::ReadColor, floats);
}

TEST(Wire, RefusesLengthsThatCannotBeTrue) {
    KcpNetworkWriterWrapper writer;
    EXPECT_THROW(writer.Write(std::string(32768, 'x')), WireError);
    // The refused write must leave nothing behind, since this text is read back from the writer's
    // first byte.
    writer.Write(std::string(32767, 'x'));
    EXPECT_EQ(KcpNetworkReaderWrapper(writer.Written()).ReadString()->size(), 32767u);

    Bytes bytes(40000);
    bytes[0] = 0x01, bytes[1] = 0x80;  // 32769
    EXPECT_THROW(KcpNetworkReaderWrapper(bytes).ReadString(), WireError);
    // A count takes four bytes, and 32769 items of one byte fit in what remains. At two bytes each
    // they would need 65538, more than the buffer holds.
    EXPECT_EQ(KcpNetworkReaderWrapper(bytes).ReadCount(1), 32769u);
    EXPECT_THROW(KcpNetworkReaderWrapper(bytes).ReadCount(2), WireError);
    bytes[3] = 0xFF;
    EXPECT_THROW(KcpNetworkReaderWrapper(bytes).ReadCount(), WireError);
    EXPECT_THROW(KcpNetworkReaderWrapper(bytes).ReadBytesAndSize(), WireError);
}

TEST(KcpFraming, WrapsABodyInTheEnvelopeAndIgnoresOtherKinds) {
    SyncTimeMessage ping;
    ping.clientTime = 1.0f;
    KcpFraming framing;
    // After the two leading bytes come the message type, 5025 or 0x13A1, and the body's length
    // plus one: two floats make 8, written as 9.
    EXPECT_THAT(framing.Encode(5025, ping),
                testing::ElementsAre(0x71, 0x94, 0xA1, 0x13, 9, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0));
    EXPECT_FALSE(framing.Decode(Bytes{0x12, 0x34, 0x56}));
    EXPECT_THROW(framing.Decode(Bytes{0x71}), WireError);
    // The length 3 promises two bytes of body, but only one follows.
    EXPECT_THROW(framing.Decode(Bytes{0x71, 0x94, 1, 0, 3, 0, 0, 0, 7}), WireError);
}

}  // namespace
}  // namespace velkor
