#pragma once

#include <cstdint>

#include "transport/network_reader.h"
#include "transport/network_writer.h"

namespace velkor {

/// Says what a body is. It travels beside the body, never inside it.
using MessageType = std::int16_t;

/// The body of a message. A receiver default-constructs one and calls `Deserialize` on it.
class IMessageBase {
public:
    virtual ~IMessageBase() = default;
    virtual void Serialize(INetworkWriter& writer) const = 0;
    /// Throws `WireError` when the bytes are short or make no sense.
    virtual void Deserialize(INetworkReader& reader) = 0;

protected:
    IMessageBase() = default;
    IMessageBase(const IMessageBase&) = default;
    IMessageBase& operator=(const IMessageBase&) = default;
};

}  // namespace velkor
