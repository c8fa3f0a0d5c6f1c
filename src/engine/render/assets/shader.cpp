/*
 * Presets the fixed state of blended shaders, and keeps a set of keywords together with a hash of
 * it.
 */
#include "engine/render/assets/shader.h"

#include <algorithm>

#include "engine/render/assets/property_block.h"

namespace velkor {

Shader Shader::Blended(std::string name, Blend blend, int queue) {
    return {.name = std::move(name),
            .queue = queue,
            .blend = blend,
            .depthWrite = false,
            .twoSided = true,
            .castsShadows = false,
            .onSurface = queue == queues::Decal};
}

Shader Shader::Overlay(std::string name, Blend blend) {
    Shader shader = Blended(std::move(name), blend, queues::Transparent + 1);
    shader.depthTest = false;
    return shader;
}

void Keywords::Set(std::string_view keyword, bool on) {
    // Without this, setting a keyword twice would take its hash out again while the keyword stays
    // in the list.
    if (Has(keyword) == on) return;
    if (on) {
        _keywords.emplace_back(keyword);
    } else {
        std::erase(_keywords, keyword);
    }
    // XOR ignores order and undoes itself: A then B hashes like B then A, and removing B leaves
    // the hash of A.
    _hash ^= PropertyId(keyword).Hash();
}

bool Keywords::Has(std::string_view keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

}  // namespace velkor
