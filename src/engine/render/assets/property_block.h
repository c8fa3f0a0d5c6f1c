#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/assets/texture.h"

namespace velkor {

/// The name of a shader's uniform, hashed. Keep it in a `constexpr` where it is used every frame.
class PropertyId {
public:
    constexpr PropertyId(std::string_view name) {
        for (const char letter : name) _hash = (_hash ^ static_cast<unsigned char>(letter)) * 0x100000001B3u;
    }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    constexpr std::uint64_t Hash() const { return _hash; }
    bool operator==(const PropertyId&) const = default;

private:
    std::uint64_t _hash = 0xCBF29CE484222325u;
};

/// Numbers, vectors and colours are all kept as four floats; the uniform's type decides how many count.
using PropertyValue = std::variant<Vector4, Matrix4, TexturePtr>;

/// Values for a shader's uniforms. A draw looks in its own block, then in its material, then in the
/// globals; a uniform that is in none of them is zero, or a white texture.
class PropertyBlock {
public:
    void Set(PropertyId id, float value) { Store(id, Vector4{value, 0.0f, 0.0f, 0.0f}); }
    void Set(PropertyId id, const Vector3& value) { Store(id, Vector4{value.x, value.y, value.z, 0.0f}); }
    void Set(PropertyId id, const Vector4& value) { Store(id, value); }
    void Set(PropertyId id, const Color& value) { Store(id, Vector4{value.r, value.g, value.b, value.a}); }
    void Set(PropertyId id, const Matrix4& value) { Store(id, value); }
    void Set(PropertyId id, TexturePtr value) { Store(id, std::move(value)); }
    /// One matrix for each instance, as a texture that a shader reads with `InstanceMatrix`.
    void SetMatrixArray(PropertyId id, std::span<const Matrix4> matrices);
    void Store(PropertyId id, PropertyValue value);
    void Clear();

    const PropertyValue* Find(PropertyId id) const;
    bool Has(PropertyId id) const { return Find(id) != nullptr; }
    // These give zero or nothing for a property that is missing or of another kind.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    TexturePtr GetTexture(PropertyId id) const;

    /// Every property set, in the order they were first set; the values in the same order.
    std::span<const PropertyId> Ids() const { return _ids; }
    std::span<const PropertyValue> Values() const { return _values; }

private:
    std::vector<PropertyId> _ids;
    std::vector<PropertyValue> _values;
};

}  // namespace velkor
