/*
 * Signs players up and in over a real connection to an in-process backend, and checks both the
 * replies and what the store then holds. `NewPlayerTest` has already authenticated with the empty
 * token when a test body begins, so `link` is a signed-in connection and `profile` the reply that
 * carried the token. Tests of refusals compare the stored text and the player count before and
 * after. The limiters are also tested by themselves, with the time passed in as seconds, so that
 * an hour's pace is checked without waiting.
 */
#include <set>

#include <fmt/format.h>

#include "backend/player/new_player.h"
#include "backend/player/new_player_limit.h"
#include "backend/player/rate_limit.h"
#include "backend/player/secrets.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/io/json_mapping.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "tests/backend/backend_test_base.h"

namespace velkor {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST_F(NewPlayerTest, ANewPlayerGetsATokenAStarterAndEverythingTheGameNeedsToStart) {
    const auto reply = FromJson<ProfileResponse>(profile);
    const auto& player = reply.profile;
    const auto& catalogue = *ConfigDatabase::BuiltIn();
    const auto& starter = catalogue.GetBackendConfig().starter;

    EXPECT_EQ(reply.code, "200");
    EXPECT_FALSE(player.accessToken.IsEmpty());
    EXPECT_FALSE(player.publicId.IsEmpty());
    EXPECT_NE(player.accessToken, player.publicId);
    EXPECT_FALSE(player.name.value_or("").empty());
    EXPECT_EQ(player.activeCarId, starter.car);
    // Asserted and not just expected, since the next check reads `cars[0]`.
    ASSERT_EQ(player.cars.size(), 1u);
    // Both sides are copied into ordered maps, so that the order in which either one lists its
    // parts does not matter.
    EXPECT_EQ(std::map(player.cars[0].parts.begin(), player.cars[0].parts.end()),
              std::map(starter.parts.begin(), starter.parts.end()));
    EXPECT_TRUE(player.wallet.currencies.contains(catalogue.SoftCurrencyData()->id));
    EXPECT_TRUE(player.wallet.currencies.contains(catalogue.HardCurrencyData()->id));
    EXPECT_EQ(player.playerTrophies.maxTrophies, 0);
    EXPECT_FALSE(player.dailyDeals.deals.empty());
    // A reply without a refresh time falls back to a default `DateTime`, so that the check never
    // reads an empty optional.
    EXPECT_GT(player.dailyDeals.refreshAt.value_or(DateTime()), Server().Now());

    // The game builds its own profile from the reply.
    EXPECT_NO_THROW(PrivateProfile(reply.profile, ConfigDatabase::BuiltIn()));
}

using NewPlayerRecordTest = WorldTest;

TEST_F(NewPlayerRecordTest, IsWhatTheGamesProfileHoldsOfIt) {
    // Signing up stores and sends the record as it is made, and the game's profile keeps it as it came.
    const auto catalogue = ConfigDatabase::BuiltIn();
    // The fixed seed gives the same draws on every run. The generator carries on from one record
    // to the next, so the eight records are not made from the same draws.
    Random random(7);
    for (int player = 0; player < 8; ++player) {
        const PlayerRecord record =
            NewPlayerRecord(*catalogue, UniqueId::Generate(), DateTime(2026, 3, 4, 5, 6), random);
        const PrivateProfile game(record.profile, catalogue);
        // Comparing the whole JSON text covers every member that is written, so a field added to
        // the record later is checked without a change here.
        EXPECT_EQ(ToJsonText(game.Record()), ToJsonText(record.profile));
    }
}

TEST(SecretsTest, TokensDrawnFarBeyondOnePoolOfRandomnessAreAllDifferent) {
    std::set<UniqueId> tokens;
    constexpr int Drawn = 1000;
    for (int token = 0; token < Drawn; ++token) tokens.insert(Secrets::NewToken());
    // A set drops duplicates, so its size reaches 1000 only if no two tokens were equal.
    EXPECT_EQ(tokens.size(), size_t{Drawn});
    EXPECT_FALSE(tokens.contains(UniqueId::Empty));
}

TEST_F(NewPlayerTest, TheSameTokenIsTheSamePlayerAfterARestartAndOnlyItsHashIsStored) {
    const std::string before = StoredText(PublicId());
    Restart();
    // The fixture's `link` belonged to the backend that `Restart` destroyed, so the player needs a
    // new connection.
    LinkCaller again = Connect();
    const Json second = again.Authenticate(Token());
    EXPECT_EQ(second.At("Profile").At("PublicId").AsString(), PublicId().ToString());
    // Signing in with a known token must leave the record as it was, down to the last character.
    EXPECT_EQ(StoredText(PublicId()), before);
    // A change once signed in writes the record again, and still without the token that the reply carried.
    const ConfigDatabase& catalogue = *ConfigDatabase::BuiltIn();
    ASSERT_EQ(again
                  .Call("metagame.playerHandler.changeName",
                        Json::Object({{"Name", "Renamed"},
                                      {"FlagID", catalogue.Flags()[0]->id.ToString()},
                                      {"ProfileImageId", catalogue.ProfileImages()[0]->id.ToString()}}))
                  .Code(),
              "ok");

    // SQLite may keep a committed write in the `-wal` file before it reaches the database itself,
    // so both files are searched.
    const std::string database = Files::Read(folder.Path() / PlayerStore::FileName);
    const std::string wal = Files::Read(folder.Path() / (std::string(PlayerStore::FileName) + "-wal"));
    for (const std::string& file : {database, wal}) {
        EXPECT_THAT(file, Not(HasSubstr(Token().ToString())));
        // The token could be stored as text or as raw bytes, so both forms are looked for. The
        // string is built from a range, which keeps any zero byte inside it.
        const auto bytes = Token().ToByteArray();
        EXPECT_THAT(file, Not(HasSubstr(std::string(bytes.begin(), bytes.end()))));
    }
    // The searches above would also pass if nothing had been stored, so this shows that the player
    // is found by the token's hash.
    EXPECT_TRUE(Store().FindByToken(Secrets::HashToken(Token())));
}

TEST_F(NewPlayerTest, WhatIsRefusedGetsAnErrorAndChangesNothing) {
    const std::string before = StoredText(PublicId());
    const int64_t players = Store().PlayerCount();
    // Connected but never signed in, unlike `link`.
    LinkCaller stranger = Connect();

    struct Case {
        LinkCaller* link;
        std::string route;
        Json body;
        std::string code;
    };
    const Json car = Json::Object({{"carId", profile.At("Profile").At("ActiveCarId")}});
    // The stranger gets 401, also for authenticating with a token that no player has. The
    // signed-in `link` gets 403 for the cheat, free coins and empty routes, 404 for a handler that
    // does not exist, and 400 for bodies of the wrong shape: a number or plain text as `PlayerID`,
    // a string where `Files` should be an array.
    const std::vector<Case> cases{
        {&stranger, "metagame.playerHandler.equipCar", car, "401"},
        {&stranger, "metagame.metagameHandler.metagameHashes", Json::Object({{"Files", Json::Array()}}),
         "401"},
        {&stranger, "metagame.playerHandler.authenticate",
         Json::Object({{"PlayerID", UniqueId::Generate().ToString()}}), "401"},
        {&link, "metagame.cheatsHandler.getCurrency", Json::Object({{"CurrencyType", "Hard"}}), "403"},
        {&link, "metagame.playerHandler.getFreeCoins", Json::Object(), "403"},
        {&link, "", Json::Object(), "403"},
        {&link, "metagame.nothingHandler.nothing", Json::Object(), "404"},
        {&link, "metagame.playerHandler.authenticate", Json::Object({{"PlayerID", 12}}), "400"},
        {&link, "metagame.playerHandler.authenticate", Json::Object({{"PlayerID", "not an id"}}), "400"},
        {&link, "metagame.metagameHandler.metagameHashes", Json::Object({{"Files", "game"}}), "400"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.link->Call(test.route, test.body).Code(), test.code) << test.route;
    }
    // Counted as well as compared, since an authenticate that wrongly made a second player would
    // leave the first one's text unchanged.
    EXPECT_EQ(Store().PlayerCount(), players);
    EXPECT_EQ(StoredText(PublicId()), before);

    // A refused authenticate leaves the connection as it was.
    EXPECT_EQ(
        link.Call("metagame.metagameHandler.metagameHashes", Json::Object({{"Files", Json::Array()}})).Code(),
        "ok");
}

TEST_F(NewPlayerTest, TheHashesAreTheBuiltInOnesOfTheFilesAsked) {
    const CallResult result =
        link.Call("metagame.metagameHandler.metagameHashes",
                  Json::Object({{"Files", Json::Array({"game", "cars", "no_such_file"})}}));
    ASSERT_TRUE(result.reply);
    const Json& hashes = result.reply->At("Hashes");
    // Three files were asked for and two come back: an unknown name is left out of the reply and
    // does not fail the request.
    EXPECT_EQ(hashes.Size(), 2u);
    EXPECT_EQ(hashes.At("game").AsString(), ConfigDatabase::BuiltInHashes().at("game"));
}

TEST(NewPlayerLimitTest, EachAddressMakesItsHourlyShareAtOnceAndThenAtThatPace) {
    // Two an hour is one every 1800 seconds, with both there at the start. `a` spends two at 0; by
    // 1700 it has regained 1700/1800, less than one, and is refused; by 1801 it has just over one
    // and is let in.
    NewPlayerLimit limit({.perHour = 2, .addresses = 2});
    EXPECT_TRUE(limit.Take("a", 0.0));
    EXPECT_TRUE(limit.Take("a", 0.0));
    EXPECT_FALSE(limit.Take("a", 1.0));
    EXPECT_FALSE(limit.Take("a", 1700.0));
    EXPECT_TRUE(limit.Take("b", 1700.0)) << "another address has its own";
    EXPECT_TRUE(limit.Take("a", 1801.0)) << "one every half hour";
    EXPECT_TRUE(limit.Take("c", 1801.0)) << "while two addresses are making players, a third still may";
    EXPECT_TRUE(limit.Take("c", 1801.0));
    EXPECT_FALSE(limit.Take("c", 1801.0)) << "with a share of its own";
    // Had `a` been forgotten to make room for `c` in a table of two, it would have come back with
    // a full share and been let in.
    EXPECT_FALSE(limit.Take("a", 1802.0)) << "the address used last keeps what it spent";

    // A rate of 0 means no limit: a thousand calls in the same second all pass.
    NewPlayerLimit unbounded({.perHour = 0});
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(unbounded.Take("a", 0.0));
}

TEST(RateLimitTest, StrangersWhoFillTheTableNeitherLockANewcomerOutNorStayOnceTheirBucketsAreFull) {
    // 3600 an hour gives back one each second, up to the burst of two.
    RateLimit limit({.burst = 2, .perHour = 3600, .keys = 100});
    EXPECT_TRUE(limit.Take("spent", 0.0));
    EXPECT_TRUE(limit.Take("spent", 0.0));
    // All of them come at second 0, so no bucket refills while ten times as many keys arrive as
    // the table holds.
    for (int stranger = 0; stranger < 1000; ++stranger)
        ASSERT_TRUE(limit.Take(fmt::format("stranger {}", stranger), 0.0)) << stranger;
    EXPECT_LE(limit.Size(), 100u);
    EXPECT_TRUE(limit.Take("newcomer", 0.0)) << "a full table refuses nobody";
    EXPECT_TRUE(limit.Take("newcomer", 0.0));
    EXPECT_FALSE(limit.Take("newcomer", 0.0)) << "and keeps what it spent";

    // Once their buckets are full again, each request forgets a few, so that the table empties.
    for (int request = 0; request < 60; ++request) limit.Take("regular", 10.0);
    // By second 10 a bucket has had time to regain ten, far more than its burst of two, so those
    // of the strangers are full and can be forgotten without changing any answer. Only `regular`,
    // which has just spent its own, is left.
    EXPECT_EQ(limit.Size(), 1u);
}

TEST(NewPlayerLimitTest, AnIpv6AddressCountsByItsSlash64AndAMappedIpv4AsItsIpv4) {
    NewPlayerLimit limit({.perHour = 1});
    struct Case {
        std::string address;
        bool makes;
    };
    // The rows share one limiter that allows one player per address, so their order matters: in
    // each of the first three pairs the second address counts as the first again. The IPv6 pairs
    // agree in their first four groups, one of them merely spelled differently. The last row shows
    // that IPv4 neighbours are counted apart.
    const std::vector<Case> cases{
        {"2001:db8:1:2::1", true}, {"2001:db8:1:2:ffff:ffff:ffff:fffe", false},
        {"2001:db8:1:3::1", true}, {"2001:db8:1:3:0::1", false},
        {"203.0.113.7", true},     {"::ffff:203.0.113.7", false},
        {"203.0.113.8", true},
    };
    for (const Case& test : cases) EXPECT_EQ(limit.Take(test.address, 0.0), test.makes) << test.address;
}

TEST_F(BackendTest, AnAddressThatMakesTooManyPlayersIsRefusedAndItsPlayersStillSignIn) {
    backend.reset();
    // `BackendTest` has already started a backend with the default settings. This one takes its
    // place on the same folder and allows two new players an hour.
    backend.emplace(InProcessBackend::Settings{.dataFolder = folder.Path(), .newPlayers = {.perHour = 2}});
    LinkCaller first = Connect();
    const Json made = first.Authenticate();
    Connect().Authenticate();
    const Json anyone = Json::Object({{"PlayerID", UniqueId::Empty.ToString()}});
    // The two players above spent the share of the one address that all these connections come
    // from, so a third with the empty token is refused.
    EXPECT_EQ(Connect().Call("metagame.playerHandler.authenticate", anyone).Code(), "429");
    EXPECT_EQ(Store().PlayerCount(), 2);
    EXPECT_EQ(LimitWarnings("newPlayers.perHour 2, -new-players"), 1u);

    // Signing in with a token that a player already has makes nobody new, so it passes although
    // the address's share is spent.
    const Json token = Json::Object({{"PlayerID", made.At("Profile").At("AccessToken")}});
    EXPECT_EQ(Connect().Call("metagame.playerHandler.authenticate", token).Code(), "ok");
}

}  // namespace
}  // namespace velkor
