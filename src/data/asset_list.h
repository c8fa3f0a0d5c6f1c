#pragma once

#include <memory>

#include "foundation/uniquely_identified_list.h"

namespace velkor {

/// The catalogue's assets of one kind, in their authored order. `Get(id)` is null for an unknown id, and
/// `[id]` throws.
template <typename Asset>
using AssetList = UniquelyIdentifiedList<std::shared_ptr<Asset>>;

}  // namespace velkor
