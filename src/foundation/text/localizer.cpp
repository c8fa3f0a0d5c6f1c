/*
 * Looks the localizer up on each call, falling back on `NullLocalizer`.
 */
#include "foundation/text/localizer.h"

#include "foundation/optional_service.h"

namespace velkor {

std::string LocalizedText(std::string_view key) {
    return ServiceOr<ILocalizer, NullLocalizer>().GetText(key);
}

}  // namespace velkor
