/*
 * Turns the client's callbacks into plain calls for the tests: a request is sent, then the test's
 * world is stepped in real time until an answer has come or the wait runs out. A server's error is
 * returned in the `CallResult`, while no connection, no answer or a failed `Authenticate` throws
 * and ends the test. The rest reads stored records and the captured log, to check what a call left
 * behind.
 */
#include "tests/backend/backend_test_base.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/io/json_mapping.h"
#include "metagame/profile/private_profile.h"

namespace velkor {

LinkCaller::LinkCaller(WorldTest& test, int port, std::optional<TlsContext> tls, const std::string& host)
    : client(std::make_shared<mirabo::MiraboClient>(std::move(tls))), _test(test) {
    client->Connect(host, port, R"({"stack":"default"})");
    const bool connected = _test.RunUntilInRealTime(
        [&] { return client->State() == mirabo::MiraboClientState::Connected; }, 30.0);
    if (!connected) throw std::runtime_error("Cannot reach the backend");
}

CallResult LinkCaller::Call(std::string route, const Json& body) {
    // Shared with both callbacks, since the wait below may throw while the request is still open,
    // and a late answer must not write into a stack frame that is gone. Text that is not JSON
    // still counts as a reply, with a default `Json` as its body, so `Code` says "ok" for it.
    auto result = std::make_shared<std::optional<CallResult>>();
    client->Request(
        std::move(route), body.Dump(), 30.0,
        [result](const std::string& text) {
            *result = CallResult{Json::TryParse(text).value_or(Json()), {}};
        },
        [result](const mirabo::MiraboError& error) { *result = CallResult{std::nullopt, error}; });
    if (!_test.RunUntilInRealTime([&] { return result->has_value(); }, 40.0))
        throw std::runtime_error("No answer came");
    return **result;
}

Json LinkCaller::Authenticate(UniqueId token) {
    CallResult result =
        Call("metagame.playerHandler.authenticate", Json::Object({{"PlayerID", token.ToString()}}));
    if (!result.reply) throw std::runtime_error("Authenticate failed: " + result.Code());
    return *result.reply;
}

void ExpectRecordAgrees(const PrivateProfile& local, const PlayerRecord& stored) {
    const Json server = ToJson(stored.profile);
    const Json game = ToJson(local.Record());
    // Compared member by member and not as one text, so that a failure names the field that
    // differs.
    for (const auto& member : server.Members()) {
        const Json* kept = game.Find(member.key);
        EXPECT_TRUE(kept) << "the game's record lacks " << member.key;
        if (kept) EXPECT_EQ(kept->Dump(), member.value.Dump()) << "the record's " << member.key << " differs";
    }
    // The pass above cannot see a member that only the game writes, so the names are checked the
    // other way too.
    for (const auto& member : game.Members())
        EXPECT_TRUE(server.Contains(member.key)) << "only the game keeps " << member.key;
}

PlayerRecord BackendTest::Stored(UniqueId publicId) {
    const auto stored = Store().FindByPublicId(publicId);
    if (!stored) throw std::runtime_error("No such player is stored");
    return stored->record;
}

std::string BackendTest::StoredText(UniqueId publicId) {
    return ToJsonText(Stored(publicId));
}

size_t BackendTest::LimitWarnings(std::string_view setting, std::string_view flag) const {
    // A line counts only if it holds both texts. The default flag is empty and is found in every
    // line, which leaves the setting alone to decide.
    return static_cast<size_t>(
        std::ranges::count_if(log.Lines(LogLevel::Warning), [&](const std::string& line) {
            return line.find(setting) != std::string::npos && line.find(flag) != std::string::npos;
        }));
}

}  // namespace velkor
