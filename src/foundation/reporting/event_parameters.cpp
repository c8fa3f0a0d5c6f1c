/*
 * Flattens JSON objects into ordered text pairs, and turns such pairs into readable lines or back
 * into a JSON object of texts.
 */
#include "foundation/reporting/event_parameters.h"

#include "engine/core/text_format.h"

namespace velkor {

EventParameters ToEventParameters(const Json& object) {
    EventParameters parameters;
    if (object.IsNull()) return parameters;
    for (const auto& [key, value] : object.Members()) {
        if (value.IsString()) {
            parameters[key] = value.AsString();
        } else if (value.IsBool()) {
            parameters[key] = FormatValue(value.AsBool());
        } else if (value.GetKind() == Json::Kind::Real) {
            parameters[key] = FormatValue(value.AsDouble());
        } else if (!value.IsNull()) {
            // Integers, arrays and objects end up here; a nested object becomes one text value
            // holding its JSON.
            parameters[key] = value.Dump();
        }
    }
    return parameters;
}

std::string DescribeParameters(const EventParameters& parameters) {
    std::string lines;
    for (const auto& [key, value] : parameters) lines += key + ": " + value + "\n";
    return lines;
}

Json HashMapFromDictionary(const EventParameters& parameters) {
    Json map = Json::Object();
    for (const auto& [key, value] : parameters) {
        // An entry with an empty key or value is dropped, so the receiver cannot tell an empty
        // value from an absent one.
        if (!key.empty() && !value.empty()) map[key] = value;
    }
    return map;
}

}  // namespace velkor
