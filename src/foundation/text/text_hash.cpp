/*
 * Hashes UTF-16 units alternately into two lanes and mixes both at the end. Text after a null
 * character is ignored. Unsigned arithmetic makes overflow wrap predictably.
 */
#include "foundation/text/text_hash.h"

#include "engine/core/text.h"

namespace velkor {

int32_t TextHash(std::string_view text) {
    uint32_t lanes[2] = {5381, 5381};
    size_t units = 0;
    const auto add = [&](uint32_t unit) {
        uint32_t& lane = lanes[units++ % 2];
        lane = lane * 33 ^ unit;
    };
    for (const char32_t character : Text::DecodeUtf8(text.substr(0, text.find('\0')))) {
        if (character < 0x10000) {
            add(character);
        } else {
            // Split into a surrogate pair: U+1F600 adds 0xD83D, then 0xDE00.
            add(0xD800 + ((character - 0x10000) >> 10));
            add(0xDC00 + (character & 0x3FF));
        }
    }
    return static_cast<int32_t>(lanes[0] + lanes[1] * 1566083941u);
}

}  // namespace velkor
