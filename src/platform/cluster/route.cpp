/*
 * Splits and joins the dotted text of a route.
 */
#include "platform/cluster/route.h"

#include "engine/core/text.h"

namespace velkor {

Route Route::FromString(std::string_view text) {
    const std::vector<std::string> parts = Text::Split(text, '.');
    if (parts.size() == 3) return {parts[0], parts[1], parts[2]};
    // Without a type `svType` stays empty, and `ToString` then omits its dot, so "chat.send"
    // survives a round trip.
    if (parts.size() == 2) return {"", parts[0], parts[1]};
    throw FormatError("invalid route: " + std::string(text));
}

std::string Route::ToString() const {
    return (svType.empty() ? "" : svType + ".") + service + "." + method;
}

}  // namespace velkor
