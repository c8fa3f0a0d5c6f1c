/*
 * Indexes the packaged control descriptions by scheme while keeping the list in its given order.
 */
#include "data/input/controls_description_data.h"

#include <stdexcept>

#include "data/asset_file.h"

namespace velkor {

ControlsDescriptionData::ControlsDescriptionData(std::vector<ControlDescription> descriptions)
    : _descriptions(std::move(descriptions)) {
    _lookup.reserve(_descriptions.size());
    for (const ControlDescription& description : _descriptions) {
        // `emplace` reports false for a type already present. The lookup stores copies, so it does
        // not depend on the list's storage.
        if (!_lookup.emplace(description.type, description).second) {
            throw std::invalid_argument(std::string(EnumName(description.type)) + " is described twice");
        }
    }
}

ControlsDescriptionData ControlsDescriptionData::Load() {
    return ControlsDescriptionData(ReadAssetFile<std::vector<ControlDescription>>("controls_descriptions"));
}

}  // namespace velkor
