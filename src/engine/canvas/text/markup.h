#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace velkor {

/// A stretch of text in one style, or one inline sprite. It points into the text that it was read from.
struct TextRun {
    std::string_view text;  ///< the sprite's name when isSprite
    float size = 0.0f;
    std::optional<Color> color;  ///< absent: the label's own
    bool bold = false;
    bool isSprite = false;
};

/// Reads <b>, <color=#RRGGBB> or #RRGGBBAA, <size=36>, <size=70%>, <size=-20> or +20, each with its closing
/// tag, and <sprite=NAME> or <sprite name="NAME">. Anything else stays text. Replaces the contents of `runs`.
void ParseMarkup(std::string_view text, float baseSize, std::vector<TextRun>& runs);

/// Makes a text, such as a player's name, show as it is when it is put inside a text with tags.
std::string EscapeMarkup(std::string_view text);

}  // namespace velkor
