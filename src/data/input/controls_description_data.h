#pragma once

#include <string>
#include <vector>

#include "data/input/control_type.h"
#include "engine/core/ordered_map.h"

namespace velkor {

struct ControlDescription {
    ControlType type = ControlType::None;
    std::string nameKey;
    std::string descriptionKey;
    std::string thumbTemplate;  ///< the name of the scheme's picture

    void Fields(auto& field) {
        field("type", type);
        field("nameKey", nameKey);
        field("descriptionKey", descriptionKey);
        field("thumbTemplate", thumbTemplate);
    }
};

/// The texts and pictures that explain each control scheme.
class ControlsDescriptionData {
public:
    /// Throws std::invalid_argument when a scheme is described twice.
    explicit ControlsDescriptionData(std::vector<ControlDescription> descriptions);

    /// A fresh copy of the packaged asset.
    static ControlsDescriptionData Load();

    const std::vector<ControlDescription>& Descriptions() const { return _descriptions; }
    const OrderedMap<ControlType, ControlDescription>& Lookup() const { return _lookup; }

private:
    std::vector<ControlDescription> _descriptions;
    OrderedMap<ControlType, ControlDescription> _lookup;
};

}  // namespace velkor
