#pragma once

#include <memory>

#include "foundation/unique_id.h"

namespace velkor {

/// A packaged asset whose numbers come from the entry with its id in a configuration file.
template <typename Config>
class ConfiguredAsset {
public:
    UniqueId id;

    /// Never null, but empty until an entry arrives. Each load replaces it, so share it to keep it.
    std::shared_ptr<const Config> config = std::make_shared<const Config>();

    UniqueId GetUniqueId() const { return id; }
    bool IsConfigured() const { return _configured; }

    void ReceiveData(Config data) {
        config = std::make_shared<const Config>(std::move(data));
        _configured = true;
    }

private:
    bool _configured = false;
};

}  // namespace velkor
