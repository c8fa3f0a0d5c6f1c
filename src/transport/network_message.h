#pragma once

#include "transport/network_connection.h"

namespace velkor {

/// A message that a server has received. Valid only while its handler runs.
class INetworkMessage {
public:
    virtual ~INetworkMessage() = default;
    virtual MessageType MsgType() const = 0;
    virtual NetworkConnectionPtr Conn() const = 0;
    /// A reader at the start of the body, valid until the next call.
    virtual INetworkReader& Reader() const = 0;
    virtual int ChannelId() const { return 0; }
    virtual std::string Dump(ByteView /*payload*/) const { return "Not Supported"; }

    template <class Message>
    Message ReadMessage() const {
        Message message;
        message.Deserialize(Reader());
        return message;
    }
};

/// Another message, as if it had come over the given connection.
class GenericNetworkMessage final : public INetworkMessage {
public:
    GenericNetworkMessage(const INetworkMessage& inner, NetworkConnectionPtr connection)
        : _inner(inner), _connection(std::move(connection)) {}

    MessageType MsgType() const override { return _inner.MsgType(); }
    NetworkConnectionPtr Conn() const override { return _connection; }
    INetworkReader& Reader() const override { return _inner.Reader(); }

private:
    const INetworkMessage& _inner;
    NetworkConnectionPtr _connection;
};

}  // namespace velkor
