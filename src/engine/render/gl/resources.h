#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/assets/instances.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"

namespace velkor::gl {

/// A mesh's buffers.
class MeshCopy {
public:
    MeshCopy();
    MeshCopy(const MeshCopy&) = delete;
    ~MeshCopy();

    void Upload(const Mesh& mesh);
    /// Instanced draws have a vertex array of their own, which `InstancesCopy::Attach` completes.
    void Bind(bool instanced) const;

private:
    unsigned _arrays[2]{};
    unsigned _vertices = 0;
    unsigned _indices = 0;
    bool _wasUploaded = false;
};

/// The buffer behind the attributes of instanced draws.
class InstancesCopy {
public:
    InstancesCopy();
    InstancesCopy(const InstancesCopy&) = delete;
    ~InstancesCopy();

    void Upload(const Instances& instances);
    void Attach() const;

private:
    unsigned _buffer = 0;
};

/// A texture and, once it has been drawn into, its framebuffers.
class TextureCopy {
public:
    TextureCopy();
    TextureCopy(const TextureCopy&) = delete;
    ~TextureCopy();

    void Upload(const Texture& texture);
    void Bind(int unit) const;
    /// The framebuffer that draws go to: the multisampled one, if the texture has samples.
    unsigned DrawFramebuffer(int cubeFace);
    /// Brings what was drawn into the texture itself, and gives the framebuffer that holds that.
    unsigned Resolve();

private:
    unsigned Kind() const;
    unsigned AttachRenderbuffer(unsigned attachment, unsigned format, int samples) const;

    TextureShape _shape;
    std::uint64_t _version = 0;
    unsigned _texture = 0;
    unsigned _framebuffer = 0;
    unsigned _multisampled = 0;
    unsigned _renderbuffers[2]{};
};

/// The device's copies of one kind of asset.
template <class Asset, class Copy>
class CopyCache {
public:
    /// Uploads the asset if it is new or has changed.
    Copy& operator[](const Asset& asset) {
        Entry& entry = _entries[asset.Identity().get()];
        if (entry.version != asset.Version()) {
            entry.identity = asset.Identity();
            entry.version = asset.Version();
            entry.copy.Upload(asset);
        }
        return entry.copy;
    }

    void DropOrphans() {
        std::erase_if(_entries, [](const auto& pair) { return pair.second.identity.expired(); });
    }

private:
    struct Entry {
        std::weak_ptr<const char> identity;  ///< also keeps a new asset from taking the key's address
        std::uint64_t version = 0;
        Copy copy;
    };

    std::unordered_map<const char*, Entry> _entries;
};

}  // namespace velkor::gl
