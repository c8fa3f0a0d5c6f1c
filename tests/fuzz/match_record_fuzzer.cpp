// Damages a valid match record. It is either refused with a WireError, or written back as it was read.

#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "net/messages/gameplay_messages.h"
#include "net/record/match_playback_client.h"
#include "tests/engine/core/log_capture.h"
#include "tests/net/messages/sample_messages.h"

namespace velkor {
namespace {

Bytes Serialized(const MatchRecord& record) {
    KcpNetworkWriterWrapper writer;
    MatchRecordSerializer(writer).Serialize(record.setup, record.data);
    return writer.ToArray();
}

// One sent message and one received of each type let the damage reach every kind of body.
Bytes SampleRecord() {
    MatchRecord record;
    record.data.sentMessages.push_back({0, GameplayMsg::Input, EncodedBody(*SampleBody(GameplayMsg::Input))});
    for (const MessageType id : GameplayMsg::All)
        record.data.receivedMessages.push_back({1, id, EncodedBody(*SampleBody(id))});
    return Serialized(record);
}

}  // namespace
}  // namespace velkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace velkor;
    // Built on the first call only; each input then damages its own copy.
    static const Bytes sample = SampleRecord();
    const LogCapture quiet;
    FuzzedDataProvider input(data, size);
    Bytes bytes = sample;
    // At least one byte stays, or size() - 1 below would wrap round to a huge offset.
    if (input.ConsumeBool()) bytes.resize(input.ConsumeIntegralInRange<size_t>(1, sample.size()));
    // The value takes an input byte even when there is only one offset to choose, so the loop
    // ends.
    while (input.remaining_bytes() > 0)
        bytes[input.ConsumeIntegralInRange<size_t>(0, bytes.size() - 1)] =
            input.ConsumeIntegral<std::uint8_t>();

    Bytes written;
    try {
        const MatchRecord record = MatchRecordDeserializer(bytes).Deserialize();
        // Not used further; building it lets playback refuse a record that was read.
        const MatchPlaybackClientData played(record.data);
        written = Serialized(record);
    } catch (const WireError&) {
        return 0;
    }
    // Outside the try block, so a WireError on bytes written here counts as a failure too.
    if (Serialized(MatchRecordDeserializer(written).Deserialize()) != written) std::abort();
    return 0;
}
