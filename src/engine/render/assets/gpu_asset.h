#pragma once

#include <cstdint>
#include <memory>

namespace velkor {

/// Data of which the graphics device keeps a copy. The copy is made at the first draw, refreshed when the
/// version has moved on and freed when the asset dies, so assets need no graphics context themselves.
class GpuAsset {
public:
    GpuAsset(const GpuAsset&) = delete;
    GpuAsset& operator=(const GpuAsset&) = delete;

    std::uint32_t Version() const { return _version; }
    /// Names this asset to the device, and expires with it.
    const std::shared_ptr<const char>& Identity() const { return _identity; }

protected:
    GpuAsset() = default;
    ~GpuAsset() = default;

    void MarkChanged() { ++_version; }

private:
    std::shared_ptr<const char> _identity = std::make_shared<char>();
    std::uint32_t _version = 1;
};

}  // namespace velkor
