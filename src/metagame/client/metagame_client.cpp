#include "metagame/client/metagame_client.h"

#include "engine/core/text.h"

namespace velkor {

RequestError ReadReply(const RawReply& reply, const std::function<void(const Json&)>& read) {
    if (reply.error) return reply.error;
    if (Text::IsBlank(reply.record)) return ErrorResponse::NoReply();

    // The message names only the place, because a parser's own words may quote an access token.
    ErrorResponse unreadable = ErrorResponse::NoReply();
    unreadable.msg = "Unreadable reply";
    const std::optional<Json> json = Json::TryParse(reply.record);
    if (!json || !json->IsObject()) return unreadable;
    try {
        read(*json);
    } catch (const JsonError& error) {
        unreadable.msg += " at " + error.Path();
        return unreadable;
    }
    return std::nullopt;
}

}  // namespace velkor
