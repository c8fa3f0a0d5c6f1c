#pragma once

#include "foundation/reporting/event_parameters.h"

namespace google::protobuf {
class Message;
}

/// Turns a protocol-buffers message into an analytics event.
namespace velkor::ProtobufAmbrelParser {

/// The full name of the message's type, which is the event's id.
std::string GetProtoName(const google::protobuf::Message& message);

/// One parameter for each field that is not at its default. Lists, maps and nested messages become text that
/// looks like JSON, but nothing in it is escaped.
EventParameters ToStringMap(const google::protobuf::Message& message);

}  // namespace velkor::ProtobufAmbrelParser
