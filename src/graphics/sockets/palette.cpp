/*
 * Reads palettes from JSON, writes them back and loads the meshes and materials they name. A
 * palette holds kits by id and a kit holds art objects by id, and reading, writing and loading
 * each pass down through these levels. Reading fills in only paths and settings; meshes and
 * materials come with a later call to load the assets. Ids are the keys of the JSON objects, so an
 * art object doesn't write its own.
 */
#include "graphics/sockets/palette.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "graphics/sockets/palette_json.h"

namespace velkor {
namespace {

/// Anything is true but nothing, false and the word "false"; so even the number 0 is.
bool Flag(const Json& json) {
    if (json.IsBool()) return json.AsBool();
    if (!json.IsString()) return !json.IsNull();
    // Case is ignored, so "False" is false too, but "0" and "no" are true.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return !json.AsString().empty() &&
           !std::ranges::equal(json.AsString(), std::string_view("false"), {}, lower);
}

bool IsBlank(const std::string& text) {
    // True for an empty text as well, as it has no letter that fails the test.
    return std::ranges::all_of(text, [](unsigned char letter) { return std::isspace(letter); });
}

template <class T>
OrderedMap<int, T> ReadById(const Json& json, auto read) {
    OrderedMap<int, T> items;
    if (json.IsNull()) return items;
    for (const auto& [key, value] : json.Members()) {
        int id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // Parsing stops at the first character that doesn't fit, so "7x" gives 7 without an error;
        // only the check of the end rejects it.
        if (error != std::errc() || end != key.data() + key.size()) {
            throw JsonError(fmt::format("the id \"{}\" is not an integer", key));
        }
        // Different keys can give one id: "7" and "07" are both 7, and the second throws rather
        // than replace the first.
        if (!items.emplace(id, read(value)).second)
            throw JsonError(fmt::format("the id {} occurs twice", id));
    }
    return items;
}

Json WriteNamed(const std::string& name, std::string_view key, const auto& items) {
    Json json = Json::Object({{"name", name}});
    // With no items the key is never written, which reading takes as an empty map.
    for (const auto& [id, item] : items) json[key][std::to_string(id)] = item.Serialize();
    return json;
}

}  // namespace

ArtObject ArtObject::Read(const Json& json) {
    ArtObject object{.name = palette_json::Text(json["name"]),
                     .meshPath = palette_json::Text(json["mesh"]),
                     .materialPath = palette_json::Text(json["material"]),
                     .castsShadows = static_cast<ShadowMode>(palette_json::Integer(json["shadow"])),
                     .useCullDistance = Flag(json["custom_cull"]),
                     .useLOD = Flag(json["use_lod"]),
                     .cullDistance = palette_json::Number(json["cull_dist"])};
    if (const Json& sockets = json["sub_objs"]; !sockets.IsNull()) {
        for (const Json& socket : sockets.Items()) object.subObjects.push_back(Socket::Read(socket));
    }
    return object;
}

Json ArtObject::Serialize() const {
    Json sockets = Json::Array();
    for (const Socket& socket : subObjects) sockets.Append(socket.Serialize());
    return Json::Object({{"name", name},
                         {"mesh", meshPath},
                         {"material", materialPath},
                         {"shadow", static_cast<int>(castsShadows)},
                         {"custom_cull", useCullDistance},
                         {"cull_dist", cullDistance},
                         {"use_lod", useLOD},
                         {"sub_objs", std::move(sockets)}});
}

// Either path being blank leaves both assets as they are, so an object made from a mesh and
// material at hand keeps them. The suffix needs both the object's own flag and the caller's:
// "rock" becomes "rock__lod1" only then, and otherwise the full mesh is loaded.
void ArtObject::LoadAssets(bool lodOnly) {
    if (IsBlank(meshPath) || IsBlank(materialPath)) return;
    mesh = Service<Resources>().Load<Mesh>(useLOD && lodOnly ? meshPath + std::string(LodSuffix) : meshPath);
    material = Service<Resources>().Load<Material>(materialPath);
}

ArtQuit::ArtQuit(const Json& json)
    : _name(palette_json::Text(json["name"])),
      _artObjects(ReadById<ArtObject>(json["art_objs"], ArtObject::Read)) {}

void ArtQuit::LoadAssets(bool useLOD) {
    for (auto entry = _artObjects.begin(); entry != _artObjects.end(); ++entry)
        entry.value().LoadAssets(useLOD);
}

Json ArtQuit::Serialize() const {
    return WriteNamed(_name, "art_objs", _artObjects);
}

Palette::Palette(const Json& json)
    : _name(palette_json::Text(json["name"])),
      _artKits(ReadById<ArtQuit>(json["art_kits"], [](const Json& kit) { return ArtQuit(kit); })) {
    if (!json.IsObject()) throw JsonError("a palette must be an object");
}

void Palette::AddArtObject(int kitId, int artObjectId, ArtObject artObject) {
    // A kit id that isn't there yet gets a new, unnamed kit.
    _artKits[kitId].AddArtObject(artObjectId, std::move(artObject));
}

// Null when either the kit or the object is missing. The result points into the palette's own map,
// so it must not outlive the palette.
const ArtObject* Palette::TryGetArtObject(int kitId, int artObjectId) const {
    const ArtQuit* kit = FindValue(_artKits, kitId);
    return kit ? kit->TryGetArtObject(artObjectId) : nullptr;
}

void Palette::LoadAssets(bool useLOD) {
    for (auto entry = _artKits.begin(); entry != _artKits.end(); ++entry) entry.value().LoadAssets(useLOD);
}

Json Palette::Serialize() const {
    return WriteNamed(_name, "art_kits", _artKits);
}

}  // namespace velkor
