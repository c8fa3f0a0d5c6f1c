/*
 * Flattens a message into text parameters by reflection, so no message type needs code of its own.
 * `ParseFields` walks the fields that are set, and `ParseField` gets the text of each from
 * `ValueText`, which for a nested message leads through `ParseMessage` back to `ParseFields`.
 * Quoting depends on depth: single values at the top stay bare, while those in a list, map or
 * nested message get the quotes that JSON wants. Single fields at their default are left out, but
 * elements of lists and maps are all kept.
 */
#include "services/analytics/module/protobuf_ambrel_parser.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include "engine/core/text.h"
#include "engine/io/crypto.h"

namespace velkor::ProtobufAmbrelParser {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::Message;
using Field = google::protobuf::FieldDescriptor;

/// The index of the value of a field that is not repeated.
constexpr int Single = -1;

// `None` is for the top level, where a text such as Ann is the parameter itself; inside a nested
// message it becomes "Ann".
enum class Quotes { None, WhereJsonHasThem };

// Declared ahead because `ParseMessage` and `ParseFields` call each other.
EventParameters ParseFields(const Message& message, Quotes quotes);

std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

std::string MapToJson(const EventParameters& entries) {
    std::vector<std::string> members;
    // The values arrive as finished JSON text, so only the key is quoted here: id and 7 give
    // {"id":7}.
    for (const auto& [key, value] : entries) members.push_back(Quoted(key) + ":" + value);
    return "{" + Text::Join(members, ",") + "}";
}

// The type may be null: `QuoteForValue` passes the message type of any field, and only message
// fields have one.
bool IsTimestamp(const Descriptor* type) {
    return type && type->well_known_type() == Descriptor::WELLKNOWNTYPE_TIMESTAMP;
}

std::string ParseMessage(const Message& message) {
    const Descriptor* type = message.GetDescriptor();
    // Timestamps and structs use protobuf's own JSON form. Other types, well known or not, are
    // taken apart field by field, so a `Duration` of five seconds becomes {"seconds":5}.
    if (!IsTimestamp(type) && type->well_known_type() != Descriptor::WELLKNOWNTYPE_STRUCT) {
        return MapToJson(ParseFields(message, Quotes::WhereJsonHasThem));
    }
    std::string json;
    // A message that the printer rejects, such as a timestamp out of range, gives an empty text.
    if (!google::protobuf::util::MessageToJsonString(message, &json).ok()) return {};
    // The printer quotes a timestamp. The quotes come off here because `ParseField` adds them
    // where they are wanted, and they would otherwise be doubled.
    return IsTimestamp(type) ? Text::Replace(json, "\"", "") : json;
}

std::string RealText(auto value) {
    // Only the exponent contains an "e": 1e+20 becomes 1E+20, and 0.5 stays as it is.
    return Text::Replace(fmt::format("{}", value), "e", "E");
}

std::string ValueText(const Message& message, const Field* field, int index) {
    const auto& reflection = *message.GetReflection();
// Reflection has separate getters for single and repeated fields, and using the wrong kind is a
// fatal error, so `index` must be `Single` exactly when the field is not repeated.
#define VALUE_OF(Kind)                                      \
    (index == Single ? reflection.Get##Kind(message, field) \
                     : reflection.GetRepeated##Kind(message, field, index))
    switch (field->cpp_type()) {
        case Field::CPPTYPE_ENUM: return VALUE_OF(Enum)->name();
        case Field::CPPTYPE_INT32: return std::to_string(VALUE_OF(Int32));
        case Field::CPPTYPE_INT64: return std::to_string(VALUE_OF(Int64));
        case Field::CPPTYPE_UINT32: return std::to_string(VALUE_OF(UInt32));
        case Field::CPPTYPE_UINT64: return std::to_string(VALUE_OF(UInt64));
        case Field::CPPTYPE_FLOAT: return RealText(VALUE_OF(Float));
        case Field::CPPTYPE_DOUBLE: return RealText(VALUE_OF(Double));
        case Field::CPPTYPE_BOOL: return VALUE_OF(Bool) ? "true" : "false";
        case Field::CPPTYPE_MESSAGE: return ParseMessage(VALUE_OF(Message));
        case Field::CPPTYPE_STRING:
            // Strings and bytes share one C++ type, so the declared type has to tell them apart.
            return field->type() == Field::TYPE_BYTES ? Crypto::ToBase64(VALUE_OF(String)) : VALUE_OF(String);
    }
#undef VALUE_OF
    return {};
}

/// Texts, byte strings, enumerations and timestamps have quotes in JSON.
std::string_view QuoteForValue(const Field* field) {
    // Numbers stay bare, 64-bit ones included, where protobuf's own JSON would quote those. Other
    // messages already bring their braces.
    const bool isText = field->cpp_type() == Field::CPPTYPE_STRING ||
                        field->cpp_type() == Field::CPPTYPE_ENUM || IsTimestamp(field->message_type());
    return isText ? "\"" : "";
}

std::string ParseField(const Message& message, const Field* field, int index, Quotes quotes) {
    const std::string text = ValueText(message, field, index);
    if (quotes == Quotes::None) return text;
    return fmt::format("{0}{1}{0}", QuoteForValue(field), text);
}

std::string ParseRepeated(const Message& message, const Field* field) {
    std::vector<std::string> items;
    for (int i = 0; i < message.GetReflection()->FieldSize(message, field); ++i) {
        // Elements skip the default check, so zeros keep their places: 0, 3, 0 gives [0,3,0].
        items.push_back(ParseField(message, field, i, Quotes::WhereJsonHasThem));
    }
    return "[" + Text::Join(items, ",") + "]";
}

std::string ParseMap(const Message& message, const Field* field) {
    EventParameters entries;
    for (int i = 0; i < message.GetReflection()->FieldSize(message, field); ++i) {
        const Message& entry = message.GetReflection()->GetRepeatedMessage(message, field, i);
        // A map entry is itself a message with a key and a value field. The key is taken without
        // quotes, as `MapToJson` adds them to every key: 1 mapped to the text a gives {"1":"a"}.
        entries[ValueText(entry, field->message_type()->map_key(), Single)] =
            ParseField(entry, field->message_type()->map_value(), Single, Quotes::WhereJsonHasThem);
    }
    return MapToJson(entries);
}

/// For the fields that track presence, and so may be set to their default.
bool IsDefaultValue(const Message& message, const Field* field) {
    // Default means zero, false or empty here, whatever default the schema may declare. A nested
    // message that is set always counts as a value, even with nothing in it.
    switch (field->cpp_type()) {
        case Field::CPPTYPE_MESSAGE: return false;
        case Field::CPPTYPE_ENUM: return message.GetReflection()->GetEnumValue(message, field) == 0;
        case Field::CPPTYPE_BOOL: return !message.GetReflection()->GetBool(message, field);
        case Field::CPPTYPE_STRING: return ValueText(message, field, Single).empty();
        default: return Text::Parse<double>(ValueText(message, field, Single)) == 0.0;
    }
}

EventParameters ParseFields(const Message& message, Quotes quotes) {
    std::vector<const Field*> present;
    message.GetReflection()->ListFields(message, &present);  // in the order of their numbers
    EventParameters entries;
    for (const Field* field : present) {
        // This test has to come first, because `IsDefaultValue` reads with the getters for single
        // fields. Maps count as repeated too. An empty list or map is not in `present`, so it
        // yields no parameter.
        if (field->is_repeated()) {
            entries[field->name()] =
                field->is_map() ? ParseMap(message, field) : ParseRepeated(message, field);
        } else if (!IsDefaultValue(message, field)) {
            entries[field->name()] = ParseField(message, field, Single, quotes);
        }
    }
    return entries;
}

}  // namespace

std::string GetProtoName(const Message& message) {
    return message.GetDescriptor()->full_name();
}

EventParameters ToStringMap(const Message& message) {
    return ParseFields(message, Quotes::None);
}

}  // namespace velkor::ProtobufAmbrelParser
