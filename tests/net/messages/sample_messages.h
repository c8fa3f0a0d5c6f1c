#pragma once

#include <memory>

#include "transport/message_base.h"
#include "transport/wire_types.h"

namespace velkor {

/// A body for the message in which every optional part is present and no two fields are alike.
std::unique_ptr<IMessageBase> SampleBody(MessageType id);

Bytes BytesOf(const IMessageBase& body);

}  // namespace velkor
