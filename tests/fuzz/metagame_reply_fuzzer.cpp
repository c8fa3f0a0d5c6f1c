// Maps any text onto every reply record. That never throws, and a record that was read can be written and
// read again.

#include <cstdlib>

#include "engine/io/content.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"

namespace velkor {
namespace {

template <class Record>
void Check(const std::string& text) {
    const Reply<Record> reply = MapReply<Record>({std::nullopt, text});
    if (!reply.error && MapReply<Record>({std::nullopt, ToJson(reply.record).Dump()}).error) std::abort();
}

template <class... Records>
void CheckAll(const std::string& text) {
    (Check<Records>(text), ...);
}

void CollectValues(Json& json, std::vector<Json*>& values) {
    values.push_back(&json);
    if (json.IsArray()) {
        for (Json& item : json.Items()) CollectValues(item, values);
    } else if (json.IsObject()) {
        for (const auto& member : json.Members()) CollectValues(*json.Find(member.key), values);
    }
}

/// A valid profile with one of its values replaced, which reaches fields that random text seldom gets to.
std::string EditedProfile(size_t place, const std::string& text) {
    static const Json valid = Json::Parse(Content::Read("mocks/PrivateProfileMock.json"));
    Json edited = valid;
    std::vector<Json*> values;
    CollectValues(edited, values);
    *values[place % values.size()] = Json::TryParse(text).value_or(text);
    return edited.Dump();
}

}  // namespace
}  // namespace velkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace velkor;
    if (size == 0) return 0;
    const std::string text(data + 1, data + size);
    CheckAll<ProfileResponse, PublicProfileResponse, MatchResponse, LeaderboardResponse, TimeRankingResponse,
             TrophyRankingResponse, HashResponse, DailyDealsResponse, GetOffersResponse,
             GetMatchRewardsResponse, ProfileProvider::OpenChestResponse,
             ProfileProvider::AccountRecoveryResponse, legacy::OpenChestResponse>(text);
    Check<ProfileResponse>(EditedProfile(data[0], text));
    return 0;
}
