#pragma once

#include <string>

#include "engine/io/json.h"
#include "engine/math/vector.h"

/// A palette's lenient way of reading values: what is missing is zero, false or empty.
namespace velkor::palette_json {

inline float Number(const Json& json) {
    return json.IsNull() ? 0.0f : json.AsFloat();
}

inline int Integer(const Json& json) {
    return json.IsNull() ? 0 : ToInt(json.AsDouble());
}

inline std::string Text(const Json& json) {
    return json.IsNull() ? std::string() : json.AsString();
}

inline Vector3 Vector(const Json& json) {
    Vector3 vector;
    for (int axis = 0; !json.IsNull() && axis < std::min<int>(3, json.Items().size()); ++axis) {
        vector[axis] = Number(json.At(axis));
    }
    return vector;
}

}  // namespace velkor::palette_json
