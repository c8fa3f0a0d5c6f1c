// The JSON forms of vectors, rotations and colours.
#include <fmt/core.h>

#include "engine/io/json_mapping.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace velkor {
namespace {

// Ties a key to a reference into the caller's value, so assigning to `value` changes the vector or
// colour itself. It must not outlive that object.
struct Component {
    std::string_view key;
    float& value;
};

auto ComponentsOf(Vector2& v) {
    return std::array<Component, 2>{{{"x", v.x}, {"y", v.y}}};
}
auto ComponentsOf(Vector3& v) {
    return std::array<Component, 3>{{{"x", v.x}, {"y", v.y}, {"z", v.z}}};
}
auto ComponentsOf(Color& c) {
    return std::array<Component, 4>{{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}};
}
// Takes `Vector4` and `Quaternion`; the other types match their own overloads exactly, and those
// win over a template.
auto ComponentsOf(auto& v) {
    return std::array<Component, 4>{{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}};
}

Json ArrayFromText(const std::string& text) {
    if (text.starts_with('(') && text.ends_with(')')) {
        // Swaps the parentheses for brackets and lets the parser do the rest: "(1, 2, 3)" is
        // parsed as "[1, 2, 3]". "()" gives an empty array, which the length check in `Read` then
        // refuses.
        if (auto array = Json::TryParse('[' + text.substr(1, text.size() - 2) + ']')) return *array;
    }
    throw JsonError(fmt::format("expected numbers in parentheses, found \"{}\"", text));
}

}  // namespace

template <JsonTuple T>
void JsonConverter<T>::Read(const Json& json, T& value) {
    constexpr bool isColor = std::same_as<T, Color>;
    if (json.IsString()) {
        if constexpr (isColor) {
            if (const auto color = Color::Parse(json.AsString())) {
                value = *color;
                return;
            }
        }
        // Recurs once at most, because text that opens with a bracket can only parse to an array.
        return Read(ArrayFromText(json.AsString()), value);
    }

    const auto components = ComponentsOf(value);
    if (json.IsArray()) {
        const bool withoutAlpha = isColor && json.Size() == components.size() - 1;
        if (json.Size() != components.size() && !withoutAlpha) {
            detail::ThrowWrongLength(components.size(), json.Size());
        }
        // The reset comes after the length check, so a wrong length leaves the value as it was. It
        // also gives a colour read from three numbers the default alpha instead of its old one.
        // `components` still refers to the same fields.
        value = T();
        for (std::size_t i = 0; i < json.Size(); ++i) components[i].value = json.At(i).AsFloat();
        return;
    }

    // The reader's constructor throws for anything but an object; components whose keys are absent
    // keep their values.
    detail::FieldReader field(json);
    for (const Component& component : components) field(component.key, component.value);
}

template <JsonTuple T>
Json JsonConverter<T>::Write(const T& value) {
    if constexpr (std::same_as<T, Vector3>) {
        // Four decimals are kept, so 1, 2.5 and 0 become "(1.0000, 2.5000, 0.0000)".
        return fmt::format("({:.4f}, {:.4f}, {:.4f})", value.x, value.y, value.z);
    } else {
        // `ComponentsOf` needs a mutable object to refer to, hence the copy.
        T copy = value;
        Json object = Json::Object();
        for (const Component& component : ComponentsOf(copy)) object[component.key] = component.value;
        return object;
    }
}

// The member bodies exist only in this source file, so each tuple type must be instantiated here
// for other sources to link.
template struct JsonConverter<Vector2>;
template struct JsonConverter<Vector3>;
template struct JsonConverter<Vector4>;
template struct JsonConverter<Quaternion>;
template struct JsonConverter<Color>;

}  // namespace velkor
