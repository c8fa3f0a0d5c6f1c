#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/drawing/sprite.h"
#include "engine/io/json.h"

namespace velkor {

/// Finds sprites by name. A world service. A name is, in this order:
///  - one that code has added, or that begins with the prefix of an added source;
///  - a key of a table in content/sprites/, whose value is another name or {"sprite", "color", "border"};
///  - "glyph/NAME", an icon of the icon font, or "flags/xx", the flag of a country code;
///  - the path of an SVG or PNG file in the content, without its extension: "icons/coin".
class Sprites {
public:
    /// Gets the part of the name after the prefix.
    using Source = std::function<std::optional<Sprite>(std::string_view)>;

    Sprites();

    /// Null for an unknown name. The sprite lasts until another is added under its name.
    const Sprite* Find(std::string_view name);
    void Add(std::string name, Sprite sprite);
    /// Makes the sprites of a family, such as "cars/", when they are first asked for.
    void AddSource(std::string prefix, Source source);

private:
    std::optional<Sprite> Make(std::string_view name);
    std::optional<Sprite> MakeFromTable(const Json& entry);

    std::map<std::string, std::optional<Sprite>, std::less<>> _sprites;
    std::map<std::string, Json, std::less<>> _table;
    std::vector<std::pair<std::string, Source>> _sources;
};

}  // namespace velkor
