#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace velkor {

/// Data of which the graphics device keeps a copy. The copy is made at the first draw, refreshed when the
/// version has moved on and freed when the asset dies, so assets need no graphics context themselves.
class GpuAsset {
public:
    GpuAsset(const GpuAsset&) = delete;
    GpuAsset& operator=(const GpuAsset&) = delete;

    /// Grows with every change, and is never that of another asset or of another state of this one, so a
    /// frame that shows the same versions shows the same data.
    std::uint64_t Version() const { return _version; }
    /// Names this asset to the device, and expires with it.
    const std::shared_ptr<const char>& Identity() const { return _identity; }

protected:
    GpuAsset() = default;
    ~GpuAsset() = default;

    void MarkChanged() { _version = NextVersion(); }

private:
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> last = 0;
        return ++last;
    }

    std::shared_ptr<const char> _identity = std::make_shared<char>();
    std::uint64_t _version = NextVersion();
};

}  // namespace velkor
