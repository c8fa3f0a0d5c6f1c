#include "net/record/match_record.h"

#include "net/messages/gameplay_msg.h"

namespace velkor {
namespace {

constexpr size_t LeastBytesPerMessage = sizeof(std::uint32_t) + sizeof(MessageType);

/// An hour: far beyond any race, and a bound on how long a corrupt record can keep a replay waiting.
constexpr std::uint32_t LastTick = 180'000;

void WriteMessages(INetworkWriter& writer, const std::vector<RecordedMessageBase>& messages) {
    writer.Write(static_cast<std::int32_t>(messages.size()));
    for (const RecordedMessageBase& message : messages) {
        writer.Write(message.tick);
        writer.Write(message.type);
        message.body.Serialize(writer);
    }
}

std::vector<RecordedMessageBase> ReadMessages(INetworkReader& reader) {
    std::vector<RecordedMessageBase> messages(reader.ReadCount(LeastBytesPerMessage));
    std::uint32_t earliest = 0;
    for (RecordedMessageBase& message : messages) {
        message.tick = reader.ReadUInt32();
        if (message.tick < earliest || message.tick > LastTick)
            throw WireError("A recorded message is out of order");
        earliest = message.tick;
        message.type = reader.ReadInt16();
        message.body = EncodedBody::ConsumedBy(
            reader, [&](auto& body) { GameplayMsg::GetMsgInstance(message.type)->Deserialize(body); });
    }
    return messages;
}

}  // namespace

Bytes MatchRecord::Serialize() const {
    KcpNetworkWriterWrapper writer;
    setup.Serialize(writer);
    WriteMessages(writer, sentMessages);
    WriteMessages(writer, receivedMessages);
    return writer.ToArray();
}

MatchRecord MatchRecord::Deserialize(ByteView bytes) {
    KcpNetworkReaderWrapper reader(bytes);
    MatchRecord record;
    record.setup.Deserialize(reader);
    record.sentMessages = ReadMessages(reader);
    record.receivedMessages = ReadMessages(reader);
    if (std::ranges::count(record.receivedMessages, GameplayMsg::PrepareMatch, &RecordedMessageBase::type) ==
        0) {
        throw WireError("The record holds no match");
    }
    return record;
}

}  // namespace velkor
