/*
 * Turns a match record into bytes and back. Writer and reader must keep the same order: the
 * set-up, the sent messages, then the received ones. Reading also checks what a replay takes for
 * granted, namely that steps never go backwards within a list and that a match gets prepared.
 */
#include "net/record/match_record.h"

#include "net/messages/gameplay_msg.h"

namespace velkor {
namespace {

// A body may be empty, as that of `ReadyForMatch` is, so only the step and the type are certain to
// be there.
constexpr size_t LeastBytesPerMessage = sizeof(std::uint32_t) + sizeof(MessageType);

/// An hour: far beyond any race, and a bound on how long a corrupt record can keep a replay waiting.
constexpr std::uint32_t LastTick = 180'000;

}  // namespace

void RecordedMessageBase::Serialize(INetworkWriter& writer) const {
    writer.Write(tick);
    writer.Write(type);
    body.Serialize(writer);
}

void RecordedMessageBase::Deserialize(INetworkReader& reader) {
    tick = reader.ReadUInt32();
    type = reader.ReadInt16();
    // The type must be read by now, as it picks the decoder. The decoded message is thrown away:
    // it serves to find where the body ends, and the raw bytes are kept.
    body = EncodedBody::ConsumedBy(
        reader, [&](auto& bodyReader) { GameplayMsg::GetMsgInstance(type)->Deserialize(bodyReader); });
}

void MatchRecordSerializer::Serialize(const MatchSetupInfo& setup, const MatchRecorderData& data) {
    setup.Serialize(_writer);
    Serialize(data.sentMessages);
    Serialize(data.receivedMessages);
}

void MatchRecordSerializer::Serialize(const std::vector<RecordedMessageBase>& messages) {
    _writer.Write(static_cast<std::int32_t>(messages.size()));
    for (const RecordedMessageBase& message : messages) message.Serialize(_writer);
}

MatchRecord MatchRecordDeserializer::Deserialize() {
    MatchRecord record;
    record.setup.Deserialize(_reader);
    record.data.sentMessages = DeserializeMessages();
    record.data.receivedMessages = DeserializeMessages();
    // Without this message a replay would run through the whole list and never count as prepared.
    if (std::ranges::count(record.data.receivedMessages, GameplayMsg::PrepareMatch,
                           &RecordedMessageBase::type) == 0) {
        throw WireError("The record holds no match");
    }
    return record;
}

std::vector<RecordedMessageBase> MatchRecordDeserializer::DeserializeMessages() {
    std::vector<RecordedMessageBase> messages(_reader.ReadCount(LeastBytesPerMessage));
    std::uint32_t earliest = 0;
    for (RecordedMessageBase& message : messages) {
        message.Deserialize(_reader);
        // Equal steps are fine: 5, 5, 9 passes, while 5, 4 throws. Playback stops at the first
        // message that is not yet due, so an earlier one behind it would come late.
        if (message.tick < earliest || message.tick > LastTick)
            throw WireError("A recorded message is out of order");
        earliest = message.tick;
    }
    return messages;
}

}  // namespace velkor
