/*
 * Translates between protobuf messages and the match's own records. RacersOf turns a create
 * request into profiles sorted by power, and one bad racer throws and so rejects the whole
 * request. FeeRequestFor and EndRequestFor go the other way, copying a race's start and end states
 * into outgoing requests, with ids written as text.
 */
#include "server/boot/backend_messages.h"

namespace velkor {
namespace {

// For the optional looks, where an empty field means none chosen; text that is present is still
// parsed.
UniqueId IdOrEmpty(const std::string& text) {
    return text.empty() ? UniqueId::Empty : UniqueId::Parse(text);
}

MatchProfile::CarPart GetCarPart(const protos::Car& car) {
    for (const auto& [name, level] : car.metadata().parts()) {
        // Checked in a pass of its own, because the loop below looks up known parts only and would
        // silently skip an unknown name.
        if (!ParseEnum<CarPartIdentifier>(name)) throw std::invalid_argument("Failed to parse carPart");
    }

    // In an order of our own, since a protobuf map has none.
    MatchProfile::CarPart result{UniqueId::Parse(car.itemid())};
    for (const CarPartIdentifier part : GetAllCarParts()) {
        const auto found = car.metadata().parts().find(std::string(EnumName(part)));
        // A part missing from the message gets no entry, not a level of zero.
        if (found != car.metadata().parts().end()) result.partLevels[part] = found->second;
    }
    return result;
}

MatchProfile CreateMatchProfile(const protos::PlayerProfile& player, const ConfigDatabase& database) {
    // Protobuf getters return a default message for an unset field, so without this test a missing
    // car or bot profile would pass for one full of empty values.
    if (!player.car().has_metadata() || !player.has_botprofile())
        throw std::invalid_argument("a racer lacks its car or its bot profile");
    const protos::Car& looks = player.car();
    const MatchProfile::CarPart car = GetCarPart(player.car());
    const protos::BotProfile& bot = player.botprofile();

    MatchProfile racer;
    racer.publicId = UniqueId::Parse(player.publicid());
    racer.isBot = player.isbot();
    racer.playerName = player.name();
    racer.selectedDeck = {car,
                          MatchProfile::GetAbilities(database),
                          IdOrEmpty(looks.activedecal()),
                          IdOrEmpty(looks.activepattern()),
                          IdOrEmpty(looks.activepaint()),
                          MatchProfile::GetPower(database, car)};
    racer.flagId = UniqueId::Parse(player.flagid());
    racer.profileImageId = UniqueId::Parse(player.profileimageid());
    racer.trophies = player.trophies();
    racer.botDifficulty = player.difficultyfactor();
    racer.bestLap = player.bestlap();
    racer.botProfile = {bot.name(), bot.usebrakeassist(), bot.collisionavoidstrength(), bot.emojicooldown(),
                        bot.abilitycooldown()};
    return racer;
}

}  // namespace

std::vector<MatchProfile> RacersOf(const protos::CreateMatchRequest& request,
                                   const ConfigDatabase& database) {
    std::vector<MatchProfile> racers;
    for (const protos::PlayerProfile& player : request.playerprofiles())
        racers.push_back(CreateMatchProfile(player, database));
    // Stable, so that equal cars keep the request's order: powers of 300, 100 and 300 become 100,
    // then the two 300s as they came.
    std::ranges::stable_sort(racers, {}, [](const MatchProfile& racer) { return racer.selectedDeck.power; });
    return racers;
}

protos::ChargeMatchFeeRequest FeeRequestFor(const RaceStartState& start) {
    protos::ChargeMatchFeeRequest request;
    request.set_tourid(start.tour.ToString());
    request.set_matchid(start.matchId.ToString());
    for (const PlayerStartState& player : start.players) {
        protos::ChargeMatchProfile& entry = *request.add_players();
        entry.set_publicid(player.publicId.ToString());
        entry.set_isbot(player.isBot);
        entry.set_carid(player.carId.ToString());
    }
    return request;
}

protos::EndMatchRequest EndRequestFor(const RaceEndState& end, UniqueId trackId) {
    protos::EndMatchRequest request;
    request.set_tourid(end.tour.ToString());
    request.set_matchid(end.matchId.ToString());
    request.set_trackid(trackId.ToString());
    // Left unset when the race has no end time, so that the receiver can tell this from a time of
    // zero, if the field tracks presence.
    if (end.endedAt) request.set_endedatutcmilliseconds(end.endedAt->ToUnixMilliseconds());
    for (const PlayerEndState& player : end.players) {
        protos::MatchEndProfile& entry = *request.add_players();
        entry.set_playerid(player.publicId.ToString());
        entry.set_position(player.rank);
        entry.set_isbot(player.isBot);
        entry.set_power(player.power);
        entry.set_maxspeed(player.maxSpeed);
        // Appends the whole range of laps, in the order in which the player's record holds them.
        entry.mutable_laptimes()->Add(player.lapTimes.begin(), player.lapTimes.end());
    }
    return request;
}

}  // namespace velkor
