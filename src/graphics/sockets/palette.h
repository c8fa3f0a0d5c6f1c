#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "graphics/sockets/socket.h"

namespace velkor {

enum class ShadowMode { Off, On, TwoSided, ShadowsOnly };

/// One piece of track art. Two are equal when they draw the same mesh with the same material.
struct ArtObject {
    static constexpr std::string_view LodSuffix = "__lod1";

    std::string name;
    int id = -1;
    std::string meshPath;
    MeshPtr mesh;
    std::string materialPath;
    MaterialPtr material;
    ShadowMode castsShadows = ShadowMode::On;
    bool useCullDistance = false;
    bool useLOD = false;
    float cullDistance = 0.0f;       ///< m
    std::vector<Socket> subObjects;  ///< placed relative to each instance

    static ArtObject Read(const Json& json);
    Json Serialize() const;
    /// From the world's resources. What is missing there stays empty, and the piece is never drawn.
    void LoadAssets(bool lodOnly);

    bool operator==(const ArtObject& other) const { return mesh == other.mesh && material == other.material; }
};

/// A kit of art objects by id.
class ArtQuit {
public:
    ArtQuit() = default;
    explicit ArtQuit(const Json& json);

    const std::string& Name() const { return _name; }
    void AddArtObject(int artObjectId, ArtObject artObject) {
        _artObjects[artObjectId] = std::move(artObject);
    }
    const ArtObject* TryGetArtObject(int artObjectId) const { return FindValue(_artObjects, artObjectId); }
    void LoadAssets(bool useLOD);
    Json Serialize() const;

private:
    std::string _name;
    OrderedMap<int, ArtObject> _artObjects;
};

/// The art that a theme offers a track, in kits by id. Its files are in content/palettes.
class Palette {
public:
    Palette() = default;
    /// Throws `JsonError` for a value of the wrong kind, and for ids that are no integers or occur twice.
    explicit Palette(const Json& json);

    void AddArtKit(int kitId, ArtQuit artKit) { _artKits[kitId] = std::move(artKit); }
    void AddArtObject(int kitId, int artObjectId, ArtObject artObject);
    const ArtObject* TryGetArtObject(int kitId, int artObjectId) const;
    void LoadAssets(bool useLOD);
    Json Serialize() const;

private:
    std::string _name;
    OrderedMap<int, ArtQuit> _artKits;
};

}  // namespace velkor
