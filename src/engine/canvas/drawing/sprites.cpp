/*
 * Turns names into sprites and remembers the outcome, unknown names included, so that asking again
 * costs only a lookup. Find answers from the map and otherwise calls Make, which tries the added
 * sources, the tables, the built-in prefixes and the content files in turn. A table entry leads
 * back into Find for its base, so entries can build on one another.
 */
#include "engine/canvas/drawing/sprites.h"

#include "engine/canvas/drawing/atlas.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/content.h"
#include "engine/scene/world.h"
#include "engine/window/image_files.h"

namespace velkor {
namespace {

constexpr std::string_view GlyphPrefix = "glyph/";
constexpr std::string_view FlagPrefix = "flags/";
constexpr std::string_view FlagFolder = "/usr/share/iso-flags-png-320x240";

std::optional<Sprite> FromFile(const std::filesystem::path& path) {
    if (!Files::Exists(path)) return std::nullopt;
    const std::string bytes = Files::Read(path);
    const auto natural = DecodeImage(bytes);
    if (!natural) throw FileError(fmt::format("{} is not a picture", path.string()));
    // Keeps the encoded bytes and decodes them at each painting. A drawing is rasterised at the
    // size asked for, while another picture comes in its natural size and is reduced by the
    // sprite.
    const auto paint = [bytes, isDrawing = path.extension() == ".svg"](int width, int height) {
        return (isDrawing ? RasterizeSvg(bytes, width, height) : DecodeImage(bytes)).value_or(Image());
    };
    return Sprite::FromPainter({static_cast<float>(natural->width), static_cast<float>(natural->height)},
                               paint);
}

std::optional<Sprite> FromFlag(std::string_view country) {
    if (!Files::IsPlainName(country)) return std::nullopt;
    return FromFile(std::filesystem::path(FlagFolder) / (Text::ToLower(country) + ".png"));
}

std::optional<Sprite> FromIconFont(std::string_view name) {
    const auto glyph = Service<Fonts>().FindIcon(name);
    return glyph ? std::optional(Sprite::FromGlyph(*glyph)) : std::nullopt;
}

std::optional<Sprite> FromContent(std::string_view name) {
    for (const char* extension : {"svg", "png"}) {
        const std::string file = fmt::format("{}.{}", name, extension);
        if (Content::Exists(file)) return FromFile(Content::PathOf(file));
    }
    return std::nullopt;
}

}  // namespace

Sprites::Sprites() {
    for (const std::string& file : Content::List("sprites", ".json")) {
        const Json table = Json::Parse(Content::Read(file));
        // The first entry for a name wins, as emplace ignores the same name in a later table.
        for (const auto& [name, entry] : table.Members()) _table.emplace(name, entry);
    }
}

const Sprite* Sprites::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto found = _sprites.find(name);
    if (found == _sprites.end()) {
        // Entered before it is made, so that table entries which name each other end as unknown.
        found = _sprites.emplace(name, std::nullopt).first;
        // Making a sprite can add others to the map, but insertion into a std::map leaves
        // iterators valid, so the entry can still be assigned. If Make throws, it stays unknown.
        Log::Guard(fmt::format("Cannot load the sprite \"{}\"", name), [&] { found->second = Make(name); });
    }
    return found->second ? &*found->second : nullptr;
}

void Sprites::Add(std::string name, Sprite sprite) {
    // Meshes that have asked for the name already are rebuilt with the atlas.
    if (!_sprites.insert_or_assign(std::move(name), std::move(sprite)).second) Service<Atlas>().Reset();
}

void Sprites::AddSource(std::string prefix, Source source) {
    // Names recorded as unknown are forgotten, as the new source may know them. Sprites already
    // made stay, even under the new prefix, so pointers to them hold.
    std::erase_if(_sprites, [](const auto& entry) { return !entry.second; });
    _sources.emplace_back(std::move(prefix), std::move(source));
}

std::optional<Sprite> Sprites::Make(std::string_view name) {
    for (const auto& [prefix, source] : _sources) {
        if (!name.starts_with(prefix)) continue;
        if (auto sprite = source(name.substr(prefix.size()))) return sprite;
    }
    // An entry here is final: if its base is unknown, so is the name, and no file is tried.
    if (const auto entry = _table.find(name); entry != _table.end()) return MakeFromTable(entry->second);
    if (name.starts_with(GlyphPrefix)) return FromIconFont(name.substr(GlyphPrefix.size()));
    if (name.starts_with(FlagPrefix)) return FromFlag(name.substr(FlagPrefix.size()));
    return FromContent(name);
}

std::optional<Sprite> Sprites::MakeFromTable(const Json& entry) {
    const Sprite* base = Find(entry.IsString() ? entry.AsString() : entry.At("sprite").AsString());
    if (!base) return std::nullopt;
    const Json* color = entry.Find("color");
    const Json* border = entry.Find("border");
    // Missing fields leave the base's own colour and border in force, since Restyled ignores a
    // border of 0.
    return base->Restyled(color ? Color::Parse(color->AsString()) : std::nullopt,
                          border ? border->AsFloat() : 0.0f);
}

}  // namespace velkor
