/*
 * Builds a protobuf message type at run time from a text schema, fills one message and checks how
 * the parser flattens it to key and value text. The schema becomes descriptors in a private pool,
 * a factory turns those into a message, and text format sets its fields. A single expected string
 * then covers every field kind.
 */
#include "services/analytics/module/protobuf_ambrel_parser.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/timestamp.pb.h>
#include <gtest/gtest.h>

namespace velkor {
namespace {

namespace pb = google::protobuf;

// Fields are declared out of number order on purpose: time (3) stands before name (1), yet the
// expected output lists name first. The oneof gives count presence tracking, which a plain proto3
// scalar lacks.
constexpr const char* Schema = R"(
    name: "lap.proto" package: "race" syntax: "proto3" dependency: "google/protobuf/timestamp.proto"
    enum_type { name: "Tyre" value { name: "HARD" number: 0 } value { name: "SOFT" number: 1 } }
    message_type {
        name: "Lap"
        field { name: "time" number: 3 type: TYPE_DOUBLE }
        field { name: "name" number: 1 type: TYPE_STRING }
        field { name: "count" number: 2 type: TYPE_INT32 oneof_index: 0 }
        field { name: "grip" number: 4 type: TYPE_FLOAT }
        field { name: "best" number: 5 type_name: "Lap" }
        field { name: "gears" number: 6 type: TYPE_INT64 label: LABEL_REPEATED }
        field { name: "tyres" number: 7 type_name: "Tyre" label: LABEL_REPEATED }
        field { name: "notes" number: 8 type_name: "NotesEntry" label: LABEL_REPEATED }
        field { name: "blob" number: 9 type: TYPE_BYTES }
        field { name: "at" number: 10 type_name: ".google.protobuf.Timestamp" }
        oneof_decl { name: "choice" }
        nested_type {
            name: "NotesEntry" options { map_entry: true }
            field { name: "key" number: 1 type: TYPE_INT32 }
            field { name: "value" number: 2 type: TYPE_STRING }
        }
    })";

TEST(ProtobufAmbrelParser, FlattensEveryKindOfFieldAndLeavesOutDefaults) {
    pb::DescriptorPool pool;
    pb::FileDescriptorProto timestamp, schema;
    // The pool starts empty, so Timestamp's file must be built into it before the schema that
    // imports it; the && below keeps that order.
    pb::Timestamp::descriptor()->file()->CopyTo(&timestamp);
    ASSERT_TRUE(pb::TextFormat::ParseFromString(Schema, &schema));
    ASSERT_TRUE(pool.BuildFile(timestamp) && pool.BuildFile(schema));
    pb::DynamicMessageFactory factory;
    // Declared after the pool and the factory so that it is destroyed before them, since a dynamic
    // message relies on both.
    const std::unique_ptr<pb::Message> lap(
        factory.GetPrototype(pool.FindMessageTypeByName("race.Lap"))->New());
    ASSERT_TRUE(pb::TextFormat::ParseFromString(R"(
        name: "abc" count: 0 time: 1e21 grip: 0.1 gears: [0, 2] tyres: [HARD, SOFT] blob: "foo"
        best { name: 'a"b' time: 1.5 at { seconds: 1614834367 } } notes { key: 1 value: "a" } at {})",
                                                lap.get()));

    EXPECT_EQ(ProtobufAmbrelParser::GetProtoName(*lap), "race.Lap");
    // Zero counts as a default even when set explicitly, so count vanishes, while zeros inside
    // lists (0, HARD) stay. The empty timestamp is still present and prints as the epoch.
    // Timestamps are quoted only inside nested JSON.
    EXPECT_EQ(DescribeParameters(ProtobufAmbrelParser::ToStringMap(*lap)), R"(name: abc
time: 1E+21
grip: 0.1
best: {"name":"a"b","time":1.5,"at":"2021-03-04T05:06:07Z"}
gears: [0,2]
tyres: ["HARD","SOFT"]
notes: {"1":"a"}
blob: Zm9v
at: 1970-01-01T00:00:00Z
)");
}

}  // namespace
}  // namespace velkor
