#pragma once

#include <stdexcept>

#include "transport/message_base.h"
#include "transport/network_reader.h"
#include "transport/network_writer.h"

namespace velkor {

/// A message's body as its bytes: to keep it, to measure it, or to send it to many at the cost of one.
struct EncodedBody final : IMessageBase {
    EncodedBody() = default;
    explicit EncodedBody(ByteView body) : bytes(body.begin(), body.end()) {}
    explicit EncodedBody(const IMessageBase& message) {
        KcpNetworkWriterWrapper writer;
        message.Serialize(writer);
        bytes = writer.ToArray();
    }

    void Serialize(INetworkWriter& writer) const override { writer.Write(ByteView(bytes)); }
    void Deserialize(INetworkReader& reader) override { bytes = reader.ReadBytes(reader.Unread().size()); }

    /// Runs `read`, and keeps the bytes that it took from the reader.
    static EncodedBody ConsumedBy(INetworkReader& reader, const auto& read) {
        const ByteView before = reader.Unread();
        read(reader);
        return EncodedBody(before.first(before.size() - reader.Unread().size()));
    }

    Bytes bytes;
};

/// A body that is written already, sent from where it lies: to many, without copying it first.
struct BodyView final : IMessageBase {
    explicit BodyView(ByteView body) : bytes(body) {}

    void Serialize(INetworkWriter& writer) const override { writer.Write(bytes); }
    void Deserialize(INetworkReader&) override { throw std::logic_error("A view of a body is only sent"); }

    ByteView bytes;
};

}  // namespace velkor
