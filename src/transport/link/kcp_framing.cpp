/*
 * Puts each message into an envelope of kind, type and sized body, and unpacks only frames that
 * carry that kind.
 */
#include "transport/link/kcp_framing.h"

#include "platform/kcp/kcp_connection.h"

namespace velkor {
namespace {

constexpr std::size_t EnvelopeBytes = 8;
// Ties the body limits to the connection's frame limits, so changing one alone fails to compile:
// 1,191 + 8 must equal the unreliable limit.
static_assert(KcpFraming::MaxReliableBody + EnvelopeBytes == KcpConnection::MaxReliableFrame);
static_assert(KcpFraming::MaxUnreliableBody + EnvelopeBytes == KcpConnection::MaxUnreliableFrame);

}  // namespace

ByteView KcpFraming::Encode(MessageType type, const IMessageBase& message) {
    _body.Reset();
    message.Serialize(_body);
    _frame.Reset();
    _frame.Write(EnvelopeKind);
    _frame.Write(type);
    _frame.WriteBytesAndSize(_body.Written());
    return _frame.Written();
}

std::optional<IFraming::Message> KcpFraming::Decode(ByteView frame) const {
    KcpNetworkReaderWrapper reader(frame);
    if (reader.ReadUInt16() != EnvelopeKind) return std::nullopt;
    // A body that was written as absent is handed on as an empty view.
    return Message{reader.ReadInt16(), reader.ReadViewAndSize().value_or(ByteView())};
}

}  // namespace velkor
