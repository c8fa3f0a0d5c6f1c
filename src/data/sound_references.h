#pragma once

#include <string>

namespace velkor {

/// The name of an object in the sound project. Each kind is a type of its own, so they cannot be mixed up.
template <typename Kind>
struct SoundReference {
    std::string name;

    bool IsValid() const { return !name.empty(); }

    bool operator==(const SoundReference&) const = default;

    void Fields(auto& field) { field("name", name); }
};

using SoundEvent = SoundReference<struct SoundEventKind>;
using SoundRtpc = SoundReference<struct SoundRtpcKind>;
using SoundState = SoundReference<struct SoundStateKind>;
using SoundSwitch = SoundReference<struct SoundSwitchKind>;

}  // namespace velkor
