/*
 * Turns a MatchPlan into the two forms in which it goes out: the protobuf request that asks a race
 * server to run it, and the JSON push that sends the players there. Both are built from the same
 * plan, but the request keeps what drives the bots and the push blanks it. Two smaller pushes
 * carry a failure, before or after a race was found. Nothing here keeps state or changes the plan.
 */
#include "backend/matchmaking/match_request.h"

#include "engine/io/json_mapping.h"
#include "metagame/replies/match_response.h"
#include "protos/create_match.pb.h"

namespace velkor {
namespace {

std::string TextOf(UniqueId id) {
    return id.ToString();
}

void Write(const MatchProfile& racer, protos::PlayerProfile& player) {
    player.set_publicid(TextOf(racer.publicId));
    player.set_name(racer.playerName);
    player.set_isbot(racer.isBot);
    player.set_flagid(TextOf(racer.flagId));
    player.set_profileimageid(TextOf(racer.profileImageId));
    player.set_trophies(racer.trophies);
    player.set_difficultyfactor(racer.botDifficulty);
    player.set_bestlap(racer.bestLap);

    protos::Car& car = *player.mutable_car();
    const MatchProfile::Deck& deck = racer.selectedDeck;
    car.set_itemid(TextOf(deck.car.id));
    car.set_activepattern(TextOf(deck.patternId));
    car.set_activedecal(TextOf(deck.decalId));
    car.set_activepaint(TextOf(deck.paintId));
    auto& parts = *car.mutable_metadata()->mutable_parts();
    // The key is the part's enum name, not its number, so renaming a part changes what the race
    // server receives.
    for (const auto& [part, level] : deck.car.partLevels) parts[std::string(EnumName(part))] = level;

    // A racer without a bot profile still sends a complete one, the standard profile.
    const BotProfileConfig bot = racer.botProfile.value_or(BotProfileConfig::Standard("backend"));
    protos::BotProfile& habits = *player.mutable_botprofile();
    habits.set_name(bot.name);
    habits.set_usebrakeassist(bot.useBrakeAssist);
    habits.set_collisionavoidstrength(bot.collisionAvoidStrength);
    habits.set_emojicooldown(bot.emojiCooldown);
    habits.set_abilitycooldown(bot.abilityCooldown);
}

}  // namespace

protos::CreateMatchRequest CreateMatchRequestFor(const MatchPlan& plan) {
    protos::CreateMatchRequest request;
    request.set_matchid(TextOf(plan.matchId));
    request.set_trackid(TextOf(plan.trackId));
    request.set_tourid(TextOf(plan.tourId));
    for (const MatchProfile& racer : plan.racers) Write(racer, *request.add_playerprofiles());
    return request;
}

std::string MatchFoundPushFor(const MatchPlan& plan, const std::string& host, int port) {
    MatchResponse push{.code = std::string(MatchResponse::Found),
                       .host = host,
                       .matchId = TextOf(plan.matchId),
                       .tourId = plan.tourId,
                       .trackId = plan.trackId,
                       .port = port};
    // Works on a copy, because the plan must keep its bot data. Every racer is blanked, not just
    // the bots: a player at difficulty 1.0 and a bot at 0.4 both go out as 0.0 without a profile.
    for (MatchProfile racer : plan.racers) {
        racer.isBot = false;
        racer.botDifficulty = 0.0f;
        racer.botProfile.reset();
        push.matchProfiles.push_back(std::move(racer));
    }
    return ToJsonText(push);
}

std::string NoMatchPush(std::string reason) {
    // Uses the same Failed code as CalledOffPush. Only the code and the reason are set here, so it
    // is the match id that tells the two apart.
    return ToJsonText(MatchResponse{.code = std::string(MatchResponse::Failed), .msg = std::move(reason)});
}

std::string CalledOffPush(UniqueId matchId, UniqueId tourId, bool feeBack, std::string reason) {
    return ToJsonText(MatchResponse{.code = std::string(MatchResponse::Failed),
                                    .msg = std::move(reason),
                                    .matchId = TextOf(matchId),
                                    .tourId = tourId,
                                    .feeGivenBack = feeBack});
}

}  // namespace velkor
