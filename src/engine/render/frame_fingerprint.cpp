/*
 * Folds a frame into one 64-bit number by feeding it word by word into a running hash. `Of` starts
 * with the screen size, keywords and globals, then takes the commands in order. The `Add`
 * overloads break each value down until the one for a single word mixes it in. Variants add their
 * index and blocks their count first, so that different kinds of content with equal bits stay
 * apart.
 */
#include "engine/render/frame_fingerprint.h"

#include <bit>

namespace velkor {
namespace {

// Merges several lambdas into one visitor for `std::visit`. An alternative that none of them
// accepts fails to compile, which catches a new kind of command or value that has no case here.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Views a value as its floats without a copy. The span points into `value`, so it must be used
// while that lives; the callers here hash it within the same expression.
template <class T>
std::span<const float> Floats(const T& value) {
    static_assert(sizeof(T) % sizeof(float) == 0);
    return {reinterpret_cast<const float*>(&value), sizeof(T) / sizeof(float)};
}

std::uint64_t VersionOf(const GpuAsset* asset) {
    return asset ? asset->Version() : 0;
}

}  // namespace

std::uint64_t FrameFingerprint::Of(const CommandBuffer& commands, const PropertyBlock& globals,
                                   const Keywords& keywords, int screenWidth, int screenHeight) {
    FrameFingerprint fingerprint;
    // Width and height take a half each, so 1920 by 1080 differs from 1080 by 1920. The unsigned
    // cast keeps the height out of the upper half.
    fingerprint.Add(static_cast<std::uint64_t>(screenWidth) << 32 | static_cast<std::uint32_t>(screenHeight));
    fingerprint.Add(keywords.Hash());
    fingerprint.Add(globals, false);
    for (const Command& command : commands.Commands()) fingerprint.Add(command);
    return fingerprint._hash;
}

void FrameFingerprint::Add(std::uint64_t word) {
    // One round of a 64-bit finaliser, so that neither order nor a near miss goes unnoticed.
    std::uint64_t x = _hash + word * 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    _hash = x ^ (x >> 31);
}

void FrameFingerprint::Add(std::span<const float> values) {
    // Two floats go into each word. With an odd count the last is paired with zero, so three
    // floats make two words.
    for (size_t i = 0; i < values.size(); i += 2) {
        const std::uint64_t low = std::bit_cast<std::uint32_t>(values[i]);
        const std::uint64_t high = i + 1 < values.size() ? std::bit_cast<std::uint32_t>(values[i + 1]) : 0;
        Add(high << 32 | low);
    }
}

void FrameFingerprint::Add(const Texture* texture) {
    // A null texture still adds a word, so the words that follow keep their place.
    Add(VersionOf(texture));
    if (!texture) return;
    const Sampling sampling = texture->GetSampling();
    // The sampling is added beside the version, with `repeat` in the lowest bit and the filter
    // above it.
    Add(static_cast<std::uint64_t>(sampling.filter) << 1 | static_cast<std::uint64_t>(sampling.repeat));
}

void FrameFingerprint::Add(const PropertyValue& value) {
    Add(value.index());
    std::visit(Overloaded{[this](const Vector4& vector) { Add(Floats(vector)); },
                          [this](const Matrix4& matrix) { Add(Floats(matrix)); },
                          [this](const TexturePtr& texture) { Add(texture.get()); }},
               value);
}

void FrameFingerprint::Add(const PropertyBlock& block, bool withClock) {
    const std::span<const PropertyId> ids = block.Ids();
    const std::span<const PropertyValue> values = block.Values();
    Add(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!withClock && ids[i] == Clock) continue;
        Add(ids[i].Hash());
        Add(values[i]);
    }
}

void FrameFingerprint::Add(const Material* material) {
    // The type is spelled out because a plain 0 would fit the pointer overloads as well and be
    // ambiguous.
    if (!material) return Add(std::uint64_t{0});
    const Shader& shader = material->shader;
    Add(PropertyId(shader.name).Hash());
    // Packs the shader's state into one word: the queue in the upper half, the blend from bit 8,
    // the flags below. The lowest bit is always set, so a material never starts its state with the
    // zero of a missing one. A new flag needs a bit of its own.
    Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(shader.queue)) << 32 |
        static_cast<std::uint64_t>(shader.blend) << 8 | shader.depthTest << 5 | shader.depthWrite << 4 |
        shader.twoSided << 3 | shader.castsShadows << 2 | shader.onSurface << 1 | 1);
    Add(material->keywords.Hash());
    // Picks the `PropertyBlock` overload for the material's own values, with the clock counted if
    // it is among them.
    Add(*material);
}

void FrameFingerprint::Add(const Command& command) {
    Add(command.index());
    std::visit(Overloaded{[this](const DrawCommand& draw) {
                              Add(VersionOf(draw.mesh.get()));
                              Add(draw.material.get());
                              Add(Floats(draw.transform));
                              // A range of first 6 and count 36 puts 6 in the upper half and 36 in
                              // the lower. All ones stand for a draw without a range.
                              Add(draw.range ? static_cast<std::uint64_t>(draw.range->first) << 32 |
                                                   draw.range->count
                                             : ~std::uint64_t{0});
                              if (draw.properties) Add(*draw.properties);
                              Add(VersionOf(draw.instances.get()));
                              Add(static_cast<std::uint64_t>(draw.pass));
                          },
                          [this](const TargetCommand& target) {
                              Add(target.texture.get());
                              Add(target.cubeFace);
                          },
                          [this](const ClearCommand& clear) {
                              Add(clear.depth);
                              if (clear.color) Add(Floats(*clear.color));
                          },
                          [this](const ViewCommand& view) {
                              Add(Floats(view.view));
                              Add(Floats(view.projection));
                          },
                          [this](const ScissorCommand& scissor) {
                              if (scissor.pixels) Add(Floats(*scissor.pixels));
                          },
                          [this](const GlobalCommand& global) {
                              Add(global.id.Hash());
                              Add(global.value);
                          },
                          [this](const CopyCommand& copy) { Add(copy.destination.get()); }},
               command);
}

}  // namespace velkor
