// Reads any bytes as any message body. A body either fails with a WireError, or writes back as bytes that
// read and write the same again.

#include <cstdlib>

#include "net/messages/gameplay_messages.h"
#include "tests/engine/core/log_capture.h"
#include "tests/net/messages/sample_messages.h"

namespace velkor {
namespace {

Bytes ReadAndWrite(MessageType id, ByteView bytes) {
    const auto body = GameplayMsg::GetMsgInstance(id);
    KcpNetworkReaderWrapper reader(bytes);
    body->Deserialize(reader);
    return BytesOf(*body);
}

void Check(MessageType id, ByteView bytes) {
    Bytes written;
    try {
        written = ReadAndWrite(id, bytes);
    } catch (const WireError&) {
        return;
    }
    if (ReadAndWrite(id, written) != written) std::abort();
}

/// A valid body with the (offset, value) pairs of `edits` written into it, which reaches fields that
/// random bytes seldom get to.
Bytes EditedSample(MessageType id, ByteView edits) {
    Bytes bytes = BytesOf(*SampleBody(id));
    for (size_t at = 0; at + 1 < edits.size() && !bytes.empty(); at += 2)
        bytes[edits[at] % bytes.size()] = edits[at + 1];
    return bytes;
}

}  // namespace
}  // namespace velkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace velkor;
    if (size == 0) return 0;
    const LogCapture quiet;
    const MessageType id = GameplayMsg::All[data[0] % std::size(GameplayMsg::All)];
    const ByteView rest(data + 1, size - 1);
    Check(id, rest);
    Check(id, EditedSample(id, rest));
    return 0;
}
