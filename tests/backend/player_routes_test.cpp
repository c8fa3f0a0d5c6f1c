/*
 * Calls the player and ranking routes as a client would and checks the reply codes, the replies
 * and what the store holds afterwards. The fixture supplies one signed-in player, whose record is
 * altered through Change, and further connections that can sign in as other players. State that no
 * route is used to create, such as recovery hashes, laps and crowds of rivals, is written directly
 * to the store or to the server's records before the route under test is called.
 */
#include <map>

#include "backend/player/guess_limit.h"
#include "backend/player/secrets.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/replies/profile_response.h"
#include "metagame/replies/ranking_responses.h"
#include "metagame/replies/small_responses.h"
#include "tests/backend/route_test_base.h"

namespace velkor {
namespace {

TEST_F(RouteTest, NamesFollowTheNamingRulesAndTheFlagAndPictureMustExist) {
    // Both ids come from the catalogue, so a refusal in the table of names below is due to the
    // name.
    const auto flag = catalogue.Flags()[1]->id;
    const auto image = catalogue.ProfileImages()[1]->id;
    const auto rename = [&](const std::string& name, UniqueId flagId, UniqueId imageId) {
        return Call("playerHandler.changeName", Json::Object({{"Name", name},
                                                              {"FlagID", flagId.ToString()},
                                                              {"ProfileImageId", imageId.ToString()}}));
    };
    struct Case {
        std::string name;
        std::string rule;  ///< that the refusal names; empty for a good name
    };
    // Length is counted in characters, not bytes: the fifteen Chinese characters take 45 bytes in
    // UTF-8 and pass, while one more is refused. Four spaces or four zero-width spaces are long
    // enough but leave nothing to see, and the mixed row holds five different invisible
    // characters. The four direction rows place an override, an isolate and two marks at different
    // spots in the name. Accents, inner spaces and a symbol such as ☺ are allowed.
    const std::vector<Case> cases{
        {"Abc", "not 4 to 15 letters"},
        {"Sixteen letters!", "not 4 to 15 letters"},
        {" player ", "placeholder"},
        {"Tab\tName", "control character"},
        {"    ", "shows nothing"},
        {"\u200B\u200B\u200B\u200B", "shows nothing"},
        {"\u3164\u00AD\uFEFF\u2060\u200D", "shows nothing"},
        {"\u202Eevil name", "direction of writing"},
        {"Fast\u2067Car", "direction of writing"},
        {"Racer\u200F", "direction of writing"},
        {"Car\u061Cname", "direction of writing"},
        {"Niño Rápido", ""},
        {"赛车手二号", ""},
        {"赛车手二号赛车手二号赛车手二号", ""},
        {"赛车手二号赛车手二号赛车手二号号", "not 4 to 15 letters"},
        {"Zé ☺ Racer", ""},
    };
    for (const Case& test : cases) {
        const CallResult result = rename(test.name, flag, image);
        if (test.rule.empty()) {
            EXPECT_EQ(result.Code(), "ok") << test.name;
            EXPECT_EQ(Stored(PublicId()).profile.name, test.name);
        } else {
            // Must stop on failure, because the next line reads the error of the reply.
            ASSERT_EQ(result.Code(), "400") << test.name;
            EXPECT_THAT(result.error->msg, testing::HasSubstr(test.rule)) << test.name;
        }
    }
    // Newly generated ids are not in the catalogue, so first the flag and then the picture is one
    // that does not exist.
    EXPECT_EQ(rename("Player1", UniqueId::Generate(), image).Code(), "400");
    EXPECT_EQ(rename("Player1", flag, UniqueId::Generate()).Code(), "400");
    EXPECT_EQ(rename("Niño Rápido", flag, image).Code(), "ok");
    stored = Stored(PublicId());
    EXPECT_EQ(stored.profile.name, "Niño Rápido");
    EXPECT_EQ(stored.profile.flagId, flag);
    EXPECT_EQ(stored.profile.profileImageId, image);
}

// The store is given only the hash, while the device sends the code itself. The device needs a
// session before it may recover, then gets a new token that signs in to the old account. The code
// is used up by this, and the old token no longer signs in.
TEST_F(RouteTest, ARecoveryCodeMovesTheAccountToANewTokenOnce) {
    const std::string code = Secrets::NewRecoveryCode();
    Store().SetRecoveryHash(Server().FindPlayer(PublicId())->row, Secrets::HashRecoveryCode(code));
    Store().Commit();

    LinkCaller device = Connect();
    const Json recover = Json::Object({{"RecoverID", code}});
    // Sent before signing in, so it is refused with 401. The code is not spent by this, since the
    // same request succeeds below.
    EXPECT_EQ(device.Call("metagame.playerHandler.recoverAccount", recover).Code(), "401");
    device.Authenticate();
    const CallResult recovered = device.Call("metagame.playerHandler.recoverAccount", recover);
    ASSERT_TRUE(recovered.reply) << recovered.Code();
    const auto token = UniqueId::Parse(recovered.reply->At("AccessToken").AsString());
    // Signing in with the new token must give the public id of the recovered account, not of the
    // one the device had before.
    EXPECT_EQ(device.Authenticate(token).At("Profile").At("PublicId").AsString(), PublicId().ToString());
    EXPECT_EQ(device.Call("metagame.playerHandler.recoverAccount", recover).Code(), "409");
    EXPECT_EQ(
        Connect()
            .Call("metagame.playerHandler.authenticate", Json::Object({{"PlayerID", Token().ToString()}}))
            .Code(),
        "401");
}

TEST_F(RouteTest, RecoveryEndsEverySessionOfTheOldTokenAndCodesAreTriedOnlyAFewTimes) {
    const std::string code = Secrets::NewRecoveryCode();
    Store().SetRecoveryHash(Server().FindPlayer(PublicId())->row, Secrets::HashRecoveryCode(code));
    Store().Commit();
    // Taken before the recovery, so the comparison below shows that neither the recovery nor the
    // refused renames changed the stored record.
    const std::string before = StoredText(PublicId());

    // Whoever took the token holds a session of it as well as the owner's old device.
    LinkCaller thief = Connect();
    // This makes two sessions on the old token, the other being the fixture's own link. Both must
    // lose the account, although neither disconnects.
    thief.Authenticate(Token());
    LinkCaller device = Connect();
    device.Authenticate();
    ASSERT_EQ(
        device.Call("metagame.playerHandler.recoverAccount", Json::Object({{"RecoverID", code}})).Code(),
        "ok");
    const Json rename = Json::Object({{"Name", "Thief Name"},
                                      {"FlagID", catalogue.Flags()[1]->id.ToString()},
                                      {"ProfileImageId", catalogue.ProfileImages()[1]->id.ToString()}});
    EXPECT_NE(thief.Call("metagame.playerHandler.changeName", rename).Code(), "ok");
    EXPECT_NE(link.Call("metagame.playerHandler.changeName", rename).Code(), "ok");
    EXPECT_EQ(StoredText(PublicId()), before);
    // The call has no arguments, so 400 is the answer of a session that still works; a caller
    // without one got 401 in the test above.
    EXPECT_EQ(device.Call("metagame.playerHandler.equipCar").Code(), "400") << "the recovering device stays";

    // Wrong codes: a few are checked, then the route refuses more, and the connection serves all else.
    const GuessLimit::Settings limits;
    const Json wrong = Json::Object({{"RecoverID", Secrets::NewRecoveryCode()}});
    std::map<std::string, int> codes;
    // With a limit of 10 this makes 15 guesses. The successful recovery has already used one, so 9
    // are checked and get 409, and the other 6 get 429.
    for (int guess = 0; guess < limits.perAccountPerHour + 5; ++guess)
        ++codes[device.Call("metagame.playerHandler.recoverAccount", wrong).Code()];
    EXPECT_EQ(codes["409"], limits.perAccountPerHour - 1) << "one was the right code";
    EXPECT_EQ(codes["429"], 6);
    // The 10 is written out in this text, whereas the counts above follow the settings, so a new
    // default limit means changing this line too.
    EXPECT_EQ(LimitWarnings("recoveryGuesses.perAccountPerHour 10, -recovery-guesses"), 1u)
        << "said once, not at each refusal";
    EXPECT_EQ(device.Call("metagame.playerHandler.equipCar").Code(), "400");
}

// The two others get 30 and 10 trophies and the asker 20, which puts the asker between them at
// position 2. The order they are added in differs from the order expected.
TEST_F(RouteTest, TheLeagueBoardRanksEveryPlayerByTrophiesAndFindsTheAsker) {
    std::vector<LinkCaller> others;
    for (int trophies : {30, 10}) {
        others.push_back(Connect());
        const auto id = UniqueId::Parse(others.back().Authenticate().At("Profile").At("PublicId").AsString());
        const auto player = Server().FindPlayer(id);
        // The reward is applied directly to the record the server holds, and Changed then tells
        // the server about it.
        PlayerLedger{player->record.profile, Server().Catalogue()}.ApplyReward(EloReward{trophies, car});
        Server().Changed(*player);
    }
    Change([&](PlayerLedger player) { player.ApplyReward(EloReward{20, car}); });

    const CallResult reply =
        Call("rankingHandler.getLeaderboard", Json::Object({{"Scope", "Global"},
                                                            {"LeaderboardType", "Leagues"},
                                                            {"CarID", car.ToString()},
                                                            {"TrackID", UniqueId().ToString()}}));
    ASSERT_TRUE(reply.reply) << reply.error->code << reply.error->msg;
    const auto board = FromJson<LeaderboardResponse>(*reply.reply);
    const auto& members = board.rankingInfo.value().members;
    // The expected three are the fixture's player and the two added here, so another player in the
    // fixture would break this count.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].trophies, 30);
    EXPECT_EQ(members[1].publicId, PublicId());
    EXPECT_TRUE(members[1].isRequestor);
    EXPECT_EQ(board.rankingInfo.value().requestor.value().position, 2);

    const CallResult profile =
        Call("playerHandler.publicProfile", Json::Object({{"publicId", members[0].publicId.ToString()}}));
    ASSERT_TRUE(profile.reply);
    EXPECT_EQ(FromJson<PublicProfileResponse>(*profile.reply)
                  .profile.playerTrophies.trophiesPerCar.at(car)
                  .currentTrophies,
              30);
}

TEST_F(RouteTest, AWonRaceShowsOnTheProfileAsAStreakAndItsFastestLapInMilliseconds) {
    const auto& tracks = catalogue.Tracks();
    const UniqueId tour = catalogue.Tours()[size_t{0}]->id;
    // Settles a race directly through the rules instead of playing one over the link. Each call
    // gets a new match id, so two races on the same track remain separate matches.
    const auto race = [&](UniqueId track, int position, std::vector<float> laps) {
        Change([&](PlayerLedger player) {
            RaceSettlementRules::SettleRace({.matchId = UniqueId::Generate(),
                                             .tourId = tour,
                                             .trackId = track,
                                             .carId = car,
                                             .position = position,
                                             .lapTimes = std::move(laps)},
                                            player);
        });
    };
    // An ASSERT cannot be used in a lambda that returns a value, so a failed call is reported by
    // EXPECT and empty stats are returned in place of reading a missing reply.
    const auto stats = [&] {
        const CallResult reply =
            Call("playerHandler.publicProfile", Json::Object({{"publicId", PublicId().ToString()}}));
        EXPECT_TRUE(reply.reply);
        return reply.reply ? FromJson<PublicProfileResponse>(*reply.reply).profile.stats
                           : ProfileResponse::PlayerStats{};
    };
    EXPECT_EQ(stats().bestLap, 0) << "no lap yet";
    race(tracks[size_t{0}]->id, 1, {44.5f, 42.801f});
    race(tracks[size_t{0}]->id, 1, {43.2f});
    EXPECT_EQ(stats().winStreak.max, 2);
    // The best of 44.5, 42.801 and 43.2 seconds, in milliseconds. The float nearest to 42.801 lies
    // slightly below it, so widening to double, multiplying by 1000 and cutting off the fraction
    // would give 42800.
    EXPECT_EQ(stats().bestLap, 42801);
    // A slower lap elsewhere, and a loss, leave both as they were.
    race(tracks[size_t{1}]->id, 4, {47.0f});
    // Fourth place ends the current streak, while the longest one stays at 2.
    EXPECT_EQ(stats().winStreak.current, 0);
    EXPECT_EQ(stats().winStreak.max, 2);
    EXPECT_EQ(stats().bestLap, 42801);
}

TEST_F(RouteTest, TheTimeAndTrophyRankingsShowAHundredRowsAtMostWithTheAskerApart) {
    const auto& tracks = catalogue.Tracks();
    // Two tracks get laps below, so a third is needed to show that a track without laps is left
    // out.
    ASSERT_GE(tracks.Count(), 3u);
    const UniqueId crowded = tracks[size_t{0}]->id;
    const UniqueId quiet = tracks[size_t{1}]->id;
    // More players than one address may make in an hour, stored as the server stores them.
    constexpr int Others = 101;
    PlayerRecord record = Stored(PublicId());
    // Reuses one record and changes its id, name and trophies on each pass. Rival0 has the fastest
    // lap, 30.0, but the fewest trophies, 10; Rival100 has the slowest, 40.0, but the most, 110.
    // The two rankings thus run in opposite directions and cannot be mistaken for each other.
    for (int at = 0; at < Others; ++at) {
        record.profile.publicId = UniqueId::Generate();
        record.profile.name = fmt::format("Rival{}", at);
        record.profile.playerTrophies.trophiesPerCar[car].currentTrophies = 10 + at;
        const int64_t row = Store().Insert(record.profile.publicId.ToString(),
                                           MetagameBackend::Summarize(record, catalogue), record);
        Store().RecordLap(row, crowded, car, 30.0f + 0.1f * static_cast<float>(at));
    }
    // With 5 trophies and a lap of 50.0 the asker comes behind all 101 rivals in both rankings, at
    // position 102.
    Change([&](PlayerLedger player) { player.ApplyReward(EloReward{5, car}); });
    const int64_t own = Server().FindPlayer(PublicId())->row;
    Store().RecordLap(own, crowded, car, 50.0f);
    Store().RecordLap(own, quiet, car, 44.5f);
    const int level = ServerCar(car)->GetCurrentLevel(CarPartIdentifier::master);

    const CallResult times = Call("rankingHandler.getTimeRankings");
    ASSERT_TRUE(times.reply) << times.error->msg;
    const auto rankings = FromJson<TimeRankingResponse>(*times.reply).rankings;
    ASSERT_EQ(rankings.size(), 2u) << "a track without laps has no list";
    const auto& full = rankings.at(crowded);
    ASSERT_EQ(full.members.size(), 100u);
    EXPECT_FLOAT_EQ(full.members[0].time, 30.0f);
    EXPECT_EQ(full.members[99].position, 100);
    // The asker is outside the first hundred, so no row may be marked as theirs and their place
    // comes separately in requestor.
    EXPECT_TRUE(std::ranges::none_of(full.members, &TimeRankingResponse::RankMember::isRequestor));
    ASSERT_TRUE(full.requestor);
    EXPECT_EQ(full.requestor->position, Others + 1);
    EXPECT_FLOAT_EQ(full.requestor->time, 50.0f);
    EXPECT_EQ(full.requestor->car, car);
    EXPECT_EQ(full.requestor->carLevel, level);
    // On the quiet track the asker is the sole driver and appears among the members, marked as the
    // one asking.
    const auto& alone = rankings.at(quiet);
    ASSERT_EQ(alone.members.size(), 1u);
    EXPECT_TRUE(alone.members[0].isRequestor);
    EXPECT_EQ(alone.members[0].position, 1);

    const CallResult trophies = Call("rankingHandler.getTrophyRankings");
    ASSERT_TRUE(trophies.reply) << trophies.error->msg;
    const auto ranking = FromJson<TrophyRankingResponse>(*trophies.reply).ranking;
    ASSERT_EQ(ranking.members.size(), 100u);
    // 10 + 101 - 1 = 110, the trophies of the last rival inserted.
    EXPECT_EQ(ranking.members[0].trophies, 10 + Others - 1);
    ASSERT_TRUE(ranking.requestor);
    EXPECT_EQ(ranking.requestor->position, Others + 1);
    EXPECT_EQ(ranking.requestor->trophies, 5);
}

}  // namespace
}  // namespace velkor
