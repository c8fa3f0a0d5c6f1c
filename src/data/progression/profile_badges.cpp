/*
 * Finds flags in the loaded list by continent or by country code, handing out shared pointers to
 * the list's own entries.
 */
#include "data/progression/profile_badges.h"

#include <algorithm>

#include "engine/core/text.h"

namespace velkor {

std::vector<std::shared_ptr<FlagData>> FlagData::OfContinent(const AssetList<FlagData>& flags,
                                                             Continent continent) {
    std::vector<std::shared_ptr<FlagData>> found;
    std::ranges::copy_if(flags, std::back_inserter(found),
                         [continent](const auto& flag) { return flag->continent == continent; });
    // Stable, so flags with equal names keep their list order.
    std::ranges::stable_sort(found, {}, &FlagData::name);
    return found;
}

std::shared_ptr<FlagData> FlagData::Get(const AssetList<FlagData>& flags, std::string_view code) {
    // Only the argument is upper-cased, so a stored code must already be upper case to match.
    const auto found = std::ranges::find(flags, Text::ToUpper(code), &FlagData::code);
    return found == flags.end() ? nullptr : *found;
}

}  // namespace velkor
