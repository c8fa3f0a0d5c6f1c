#pragma once

#include <vector>

#include "net/messages/encoded_body.h"
#include "race/match/match_setup_info.h"

namespace velkor {

struct RecordedMessageBase {
    std::uint32_t tick = 0;  ///< fixed steps since the recording began
    MessageType type = 0;
    EncodedBody body;
};

/// An online match as one player's client saw it. In a file it is the set-up, then each list behind its
/// count; the messages carry no length.
struct MatchRecord {
    /// Far beyond what the longest race with a full grid records.
    static constexpr size_t MaxBytes = 64 << 20;

    MatchSetupInfo setup;
    std::vector<RecordedMessageBase> sentMessages;
    std::vector<RecordedMessageBase> receivedMessages;

    Bytes Serialize() const;

    /// Throws `WireError` for one that is cut short or corrupt, or that no match could be played from.
    static MatchRecord Deserialize(ByteView bytes);
};

}  // namespace velkor
