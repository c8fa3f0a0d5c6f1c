#pragma once

#include <memory>

#include "platform/network/link.h"
#include "transport/message_base.h"

namespace velkor {

/// How an adapter puts a message's type and body into one frame of its link.
class IFraming {
public:
    struct Message {
        MessageType type = 0;
        ByteView body;  ///< within the frame
    };

    virtual ~IFraming() = default;

    /// Valid until the next call.
    virtual ByteView Encode(MessageType type, const IMessageBase& message) = 0;
    /// Nothing for a frame that is not meant for the game. Throws `WireError` for a malformed one.
    virtual std::optional<Message> Decode(ByteView frame) const = 0;
    /// A reader at the start of the body, valid until the next call.
    virtual INetworkReader& Reader(ByteView body) {
        _reader.SetReader(body);
        return _reader;
    }
    /// The channel number that a received message reports.
    virtual int ChannelId(Channel) const { return 0; }
    /// A text for diagnostics.
    virtual std::string Dump(ByteView payload) const = 0;

private:
    KcpNetworkReaderWrapper _reader;
};

}  // namespace velkor
