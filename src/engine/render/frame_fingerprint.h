#pragma once

#include <cstdint>
#include <span>

#include "engine/render/commands/command_buffer.h"

namespace velkor {

/// Sums up all that a frame's picture is made of: its commands, the assets that they draw with and the
/// shaders' globals. Two frames with the same fingerprint show the same picture, but for what a shader
/// makes of the clock. Assets count by their versions, which no other asset or state has ever had, and
/// values by their bits.
class FrameFingerprint {
public:
    static constexpr PropertyId Clock{"_Time"};

    /// The clock, which moves on in every frame, is left out of the globals.
    static std::uint64_t Of(const CommandBuffer& commands, const PropertyBlock& globals,
                            const Keywords& keywords, int screenWidth, int screenHeight);

private:
    void Add(std::uint64_t word);
    void Add(std::span<const float> values);
    void Add(const PropertyValue& value);
    void Add(const PropertyBlock& block, bool withClock = true);
    void Add(const Texture* texture);
    void Add(const Material* material);
    void Add(const Command& command);

    std::uint64_t _hash = 0;
};

}  // namespace velkor
