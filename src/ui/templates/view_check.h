#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace velkor {

class SceneObject;

/// Finds what would spoil a screen: missing text keys, sprites and glyphs, text that overflows its box,
/// controls or texts off the screen, and amounts of four digits or more without their thousands grouped. It
/// hears of missing keys from its construction on.
class ViewCheck {
public:
    ViewCheck();

    /// One line for each fault at or below the object. Hidden parts are checked for what they lack, not for
    /// their layout.
    std::vector<std::string> FaultsOf(SceneObject& root) const;

private:
    std::vector<std::string> _missingKeys;
    Subscription _keyMissing;
};

}  // namespace velkor
