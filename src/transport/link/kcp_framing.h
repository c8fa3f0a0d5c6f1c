#pragma once

#include "transport/link/framing.h"

namespace velkor {

/// Wraps every game message in one kind of frame, the envelope: kind, type, then the body with its size.
class KcpFraming final : public IFraming {
public:
    static constexpr std::uint16_t EnvelopeKind = 0x9471;
    /// The largest bodies that the two channels carry; a larger one is logged and dropped.
    static constexpr std::size_t MaxReliableBody = 149'216;
    static constexpr std::size_t MaxUnreliableBody = 1'191;

    ByteView Encode(MessageType type, const IMessageBase& message) override;
    std::optional<Message> Decode(ByteView frame) const override;
    std::string Dump(ByteView) const override { return "Not Supported"; }

private:
    KcpNetworkWriterWrapper _body;
    KcpNetworkWriterWrapper _frame;
};

}  // namespace velkor
