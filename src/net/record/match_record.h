#pragma once

#include <vector>

#include "net/messages/encoded_body.h"
#include "race/match/match_setup_info.h"

namespace velkor {

struct RecordedMessageBase {
    std::uint32_t tick = 0;  ///< fixed steps since the recording began
    MessageType type = 0;
    EncodedBody body;

    /// The tick, the type and the body, with no length.
    void Serialize(INetworkWriter& writer) const;
    /// Throws `WireError` for a type that no message has, or a body cut short.
    void Deserialize(INetworkReader& reader);
};

/// What one player's client sent and received in an online match, each list in the order it was taken.
struct MatchRecorderData {
    std::vector<RecordedMessageBase> sentMessages;
    std::vector<RecordedMessageBase> receivedMessages;
};

/// An online match as one player's client saw it.
struct MatchRecord {
    /// Far beyond what the longest race with a full grid records.
    static constexpr size_t MaxBytes = 64 << 20;

    MatchSetupInfo setup;
    MatchRecorderData data;
};

/// Writes the file of a match record: the set-up, then each list of messages behind its count.
class MatchRecordSerializer {
public:
    explicit MatchRecordSerializer(INetworkWriter& writer) : _writer(writer) {}

    void Serialize(const MatchSetupInfo& setup, const MatchRecorderData& data);

private:
    void Serialize(const std::vector<RecordedMessageBase>& messages);

    INetworkWriter& _writer;
};

/// Reads the file of a match record. Its messages carry no length, so each must be read to find the next.
class MatchRecordDeserializer {
public:
    explicit MatchRecordDeserializer(ByteView bytes) : _reader(bytes) {}

    /// Throws `WireError` for a record that is cut short or corrupt, or that no match could be played from.
    MatchRecord Deserialize();

private:
    std::vector<RecordedMessageBase> DeserializeMessages();

    KcpNetworkReaderWrapper _reader;
};

}  // namespace velkor
