/*
 * Keeps the values of uniforms in two parallel arrays, ids and values, searched from the front.
 * The typed getters rest on `Find`.
 */
#include "engine/render/assets/property_block.h"

#include <algorithm>

namespace velkor {

// Each matrix fills one row, its 16 floats making 4 texels, so row 5 holds matrix 5. An empty span
// still gives one row, of zeros.
void PropertyBlock::SetMatrixArray(PropertyId id, std::span<const Matrix4> matrices) {
    auto table = std::make_shared<Texture>(
        TextureShape{4, std::max(1, static_cast<int>(matrices.size())), TextureFormat::Floats},
        Sampling{Filter::Nearest});
    std::ranges::copy(std::as_bytes(matrices), table->EditTexels().begin());
    Set(id, std::move(table));
}

void PropertyBlock::Store(PropertyId id, PropertyValue value) {
    // A known id keeps its place and only its value changes, so the arrays stay in step.
    if (const auto known = std::ranges::find(_ids, id); known != _ids.end()) {
        _values[known - _ids.begin()] = std::move(value);
    } else {
        _ids.push_back(id);
        _values.push_back(std::move(value));
    }
}

void PropertyBlock::Clear() {
    _ids.clear();
    _values.clear();
}

const PropertyValue* PropertyBlock::Find(PropertyId id) const {
    const auto known = std::ranges::find(_ids, id);
    return known == _ids.end() ? nullptr : &_values[known - _ids.begin()];
}

Vector4 PropertyBlock::GetVector(PropertyId id) const {
    // `get_if` gives null for a null pointer as well as for another kind of value, so one test
    // covers both.
    const auto* value = std::get_if<Vector4>(Find(id));
    return value ? *value : Vector4{};
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

TexturePtr PropertyBlock::GetTexture(PropertyId id) const {
    const auto* value = std::get_if<TexturePtr>(Find(id));
    return value ? *value : nullptr;
}

}  // namespace velkor
