/*
 * Checks that PlayerStore ranks tied players by fixed rules, and that a board and a player's own
 * standing agree on the place. A small set of players goes in through Insert and RecordLap, and
 * the boards are compared with orders written out by hand. The tests name players by row number,
 * which follows the order of insertion, so reordering that set changes what the numbers mean.
 * Further tests move players to another flag, and open a file built at an earlier schema version
 * whose answers must equal those of a store filled directly.
 */
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/storage/player_schema.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "engine/io/json_mapping.h"
#include "engine/io/user_folders.h"

namespace velkor {
namespace {

using testing::ElementsAreArray;

constexpr UniqueId Car = UniqueId::Parse("1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18");
constexpr UniqueId OtherCar = UniqueId::Parse("0711e4a9-6591-5346-8675-d77206e8f566");
constexpr UniqueId Track = UniqueId::Parse("f8157087-824d-d462-f902-03a89433d2fd");
// Here and There serve as the flags of the two countries. Here is also the seed from which Summary
// makes public ids.
constexpr UniqueId Here = UniqueId::Parse("b7dc3108-d58e-5448-8bf4-2a021f43049b");
constexpr UniqueId There = UniqueId::Parse("4c3a4b8e-0e1f-5a6b-9c2d-3e4f5a6b7c8d");

/// A player with an entry on every board: trophies, cars with their power, and laps on the track.
struct Entrant {
    std::string name;
    UniqueId flag;
    std::vector<PlayerSummary::Car> cars;
    std::vector<std::pair<UniqueId, float>> laps;  ///< car and seconds, in the order they were driven

    // The public id is made from Here and the name, not from the flag, so a copy of an entrant
    // that changes country is still the same player. Trophies are summed over the cars: Eve's 20 +
    // 10 make 30, which ties her with Ann, Bea and Cid.
    PlayerSummary Summary() const {
        PlayerSummary summary{.publicId = UniqueId::GenerateName(Here, name), .name = name, .flag = flag};
        summary.cars = cars;
        for (const auto& car : cars) summary.trophies += car.trophies;
        return summary;
    }
};

/// Ties at every step of each board's order: trophies, then power, then age; and laps, then age.
const std::vector<Entrant> Field = {
    {"Ann", Here, {{Car, 30, 90, 2}}, {{Car, 39.5f}}},
    {"Bea", There, {{Car, 30, 90, 1}}, {{Car, 39.5f}}},
    {"Cid", Here, {{Car, 30, 95, 3}}, {{Car, 41.0f}, {Car, 40.0f}}},
    {"Dot", There, {{Car, 40, 70, 1}, {OtherCar, 0, 50, 1}}, {{OtherCar, 39.5f}, {Car, 39.5f}}},
    {"Eve", Here, {{Car, 20, 90, 4}, {OtherCar, 10, 60, 2}}, {{Car, 42.0f}, {OtherCar, 38.0f}}},
    {"Fay", Here, {}, {}},
};

// The player goes in first because RecordLap needs the row that Insert returns. The name doubles
// as the token argument, so names must differ within a store. Nothing is committed here; the
// callers do that once all are entered.
void Enter(PlayerStore& store, const Entrant& entrant) {
    PlayerRecord record;
    record.profile.publicId = entrant.Summary().publicId;
    const int64_t row = store.Insert(entrant.name, entrant.Summary(), record);
    for (const auto& [car, seconds] : entrant.laps) store.RecordLap(row, Track, car, seconds);
}

/// What every board says, worldwide and in one country: its rows in order, and each player's own place.
std::string Answers(PlayerStore& store) {
    std::string answers;
    // One more than Field holds, so that row 7, which the migration test adds later, is asked for
    // its place too.
    const auto players = static_cast<int64_t>(Field.size()) + 1;
    for (const BoardFilter& filter : {BoardFilter{}, BoardFilter{Here}}) {
        answers += filter.flag ? "Here\n" : "World\n";
        // Writes one board as text in two parts: the rows as the board query returns them, then
        // the place that the standing query gives for each row number. Comparing two stores by
        // this text therefore covers both kinds of query.
        const auto line = [&](std::string_view board, const std::vector<PlayerStore::Ranked>& rows,
                              const std::function<PlayerStore::Standing(int64_t)>& standing) {
            answers += fmt::format(" {}:", board);
            for (const auto& row : rows)
                answers += fmt::format(" {} {} {} {} {:.2f};", row.player.name, row.score, row.power,
                                       row.level, row.seconds);
            answers += "\n  places:";
            for (int64_t row = 1; row <= players; ++row) {
                const auto place = standing(row);
                // A player who is not on the board has no entry and is left out, as Fay is on the
                // lap board or Bea under the flag Here.
                if (place.entry)
                    answers += fmt::format(" {} {}/{};", place.entry->player.name, place.position, place.of);
            }
            answers += "\n";
        };
        line("trophies", store.TopByTrophies(filter, 100),
             [&](int64_t row) { return store.TrophyStanding(row, filter); });
        for (const UniqueId car : {Car, OtherCar}) {
            line("car", store.TopByCar(car, filter, 100),
                 [&](int64_t row) { return store.CarStanding(row, car, filter); });
        }
        line("laps", store.TopLaps(Track, filter, 100),
             [&](int64_t row) { return store.LapStanding(row, Track, filter); });
    }
    return answers;
}

// Worldwide, Ann, Bea, Cid and Eve all have 30 trophies and follow in order of entry. On the board
// of Car, Cid's power of 95 puts him before Ann and Bea, who tie at 90 and fall back to order of
// entry.
TEST(PlayerBoards, TiesKeepTheirOrderOnEveryBoardAndEachPlayersPlaceAgreesWithIt) {
    PlayerStore store{{}};
    for (const Entrant& entrant : Field) Enter(store, entrant);
    store.Commit();

    const auto names = [](const std::vector<PlayerStore::Ranked>& rows) {
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.player.name);
        return names;
    };
    struct Case {
        const char* board;
        BoardFilter filter;
        std::vector<PlayerStore::Ranked> rows;
        std::vector<std::string> order;
    };
    // The board queries run while this list is built, before the first pass of the loop. The limit
    // of 100 is far above the number of players, so no board is cut short and its size is also the
    // number of players ranked.
    for (const auto& [board, filter, rows, order] : std::initializer_list<Case>{
             {"trophies", {}, store.TopByTrophies({}, 100), {"Dot", "Ann", "Bea", "Cid", "Eve", "Fay"}},
             {"trophies", {Here}, store.TopByTrophies({Here}, 100), {"Ann", "Cid", "Eve", "Fay"}},
             {"car", {}, store.TopByCar(Car, {}, 100), {"Dot", "Cid", "Ann", "Bea", "Eve"}},
             {"car", {Here}, store.TopByCar(Car, {Here}, 100), {"Cid", "Ann", "Eve"}},
             {"other car", {}, store.TopByCar(OtherCar, {}, 100), {"Eve", "Dot"}},
             {"laps", {}, store.TopLaps(Track, {}, 100), {"Eve", "Ann", "Bea", "Dot", "Cid"}},
             {"laps", {Here}, store.TopLaps(Track, {Here}, 100), {"Eve", "Ann", "Cid"}},
         }) {
        SCOPED_TRACE(fmt::format("{} {}", board, filter.flag ? "here" : "worldwide"));
        EXPECT_THAT(names(rows), ElementsAreArray(order));
        for (size_t at = 0; at < rows.size(); ++at) {
            const std::string_view kind(board);
            // Asks for the same player's place through the query that matches the board. Any kind
            // other than trophies, laps or car is taken as the board of OtherCar.
            const auto standing =
                kind == "trophies" ? store.TrophyStanding(rows[at].row, filter)
                : kind == "laps"   ? store.LapStanding(rows[at].row, Track, filter)
                                   : store.CarStanding(rows[at].row, kind == "car" ? Car : OtherCar, filter);
            // Stops the test here, since the entry is read below.
            ASSERT_TRUE(standing.entry) << rows[at].player.name;
            EXPECT_EQ(standing.position, static_cast<int>(at) + 1) << rows[at].player.name;
            EXPECT_EQ(standing.of, static_cast<int64_t>(rows.size()));
            EXPECT_EQ(standing.entry->carId, rows[at].carId);
        }
    }
    // The best lap's car is the first that drove it, and a board shows that car's power and level.
    const auto laps = store.TopLaps(Track, {}, 100);
    // Dot drove 39.5 in OtherCar first and then the same time in Car, so the earlier car stays.
    EXPECT_EQ(laps[3].carId, OtherCar);
    EXPECT_EQ(laps[0].carId, OtherCar);
    // Eve's Car has power 90 and level 4, so 60 and 2 can only come from OtherCar, in which she
    // drove 38.0.
    EXPECT_EQ(laps[0].power, 60);
    EXPECT_EQ(laps[0].level, 2);
    // Row 3 is Cid, who drove 41.0 and then 40.0.
    EXPECT_FLOAT_EQ(store.LapStanding(3, Track, {}).entry->seconds, 40.0f) << "the better of its two laps";
}

// Bea, row 2, moves from There to Here, and her rows on the trophy, car and lap boards must follow
// although no lap is driven again.
TEST(PlayerBoards, APlayerWhoMovesCountryMovesOnEveryRegionalBoard) {
    PlayerStore store{{}};
    for (const Entrant& entrant : Field) Enter(store, entrant);
    Entrant bea = Field[1];
    bea.flag = Here;
    PlayerRecord record;
    record.profile.publicId = bea.Summary().publicId;
    // The summary from before the move is handed to Update with the new one. The migration test
    // calls Update without it.
    const PlayerSummary was = Field[1].Summary();
    store.Update(2, bea.Summary(), record, &was);
    store.Commit();

    const auto here = store.TopLaps(Track, {Here}, 100);
    ASSERT_EQ(here.size(), 4u);
    // Eve leads with 38.0; Ann and Bea tie at 39.5, and Ann was entered first, which leaves Bea
    // third, ahead of Cid's 40.0.
    EXPECT_EQ(here[2].player.name, "Bea");
    EXPECT_EQ(store.LapStanding(2, Track, {Here}).position, 3);
    EXPECT_EQ(store.LapStanding(2, Track, {Here}).of, 4);
    EXPECT_EQ(store.CarStanding(2, Car, {Here}).of, 4);
    // Five here and four on the other boards, because Fay has neither a car nor a lap but still
    // counts by trophies.
    EXPECT_EQ(store.TrophyStanding(2, {Here}).of, 5);
    EXPECT_EQ(store.TrophyStanding(4, {There}).of, 1) << "Dot is alone there now";
    EXPECT_EQ(store.LapStanding(4, Track, {There}).of, 1);
    EXPECT_FALSE(store.CarStanding(2, Car, {There}).entry);
}

/// The schema before the boards had narrow tables of their own.
constexpr int PreviousVersion = 4;

/// The players of `Field` as the version of the server before the boards' tables stored them.
void WritePreviousVersion(const std::filesystem::path& folder) {
    SqliteDatabase old(folder / PlayerStore::FileName);
    // Runs the first four migrations, numbers 0 to 3, and then records version 4 in the file, so
    // that opening it as a PlayerStore has the later steps still to do.
    for (int version = 0; version < PreviousVersion; ++version)
        old.Execute(PlayerSchema::Migrations[version]);
    old.Execute(fmt::format("PRAGMA user_version = {}", PreviousVersion));
    // The name fills both token_hash and name through ?1, as Enter uses it for both.
    auto player = old.Prepare(
        "INSERT INTO players (token_hash, public_id, name, trophies, soft, hard, races, record, flag, "
        "profile_image) VALUES (?1, ?2, ?1, ?3, 0, 0, 0, ?4, ?5, '')");
    auto car = old.Prepare(
        "INSERT INTO car_trophies (player, car, trophies, power, level) VALUES (?1, ?2, ?3, ?4, ?5)");
    // Keeps the better time when a player repeats a car on a track: Cid's 41.0 is replaced by
    // 40.0.
    auto lap = old.Prepare(
        "INSERT INTO best_laps (player, track, car, seconds) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (player, track, car) DO UPDATE SET seconds = min(seconds, excluded.seconds)");
    for (const Entrant& entrant : Field) {
        const PlayerSummary summary = entrant.Summary();
        PlayerRecord record;
        record.profile.publicId = summary.publicId;
        player.Bind(1, std::string_view(entrant.name))
            .Bind(2, std::string_view(summary.publicId.ToString()))
            .Bind(3, int64_t{summary.trophies})
            .Bind(4, std::string_view(ToJsonText(record)))
            .Bind(5, std::string_view(entrant.flag.ToString()))
            .Run();
        const int64_t row = old.LastInsertedRow();
        for (const auto& [id, trophies, power, level] : entrant.cars) {
            car.Bind(1, row)
                .Bind(2, std::string_view(id.ToString()))
                .Bind(3, int64_t{trophies})
                .Bind(4, int64_t{power})
                .Bind(5, int64_t{level})
                .Run();
        }
        for (const auto& [id, seconds] : entrant.laps) {
            lap.Bind(1, row)
                .Bind(2, std::string_view(Track.ToString()))
                .Bind(3, std::string_view(id.ToString()))
                .Bind(4, static_cast<double>(seconds))
                .Run();
        }
    }
}

// The old file and a fresh store get the same players in the same order, so row numbers agree and
// the two texts can be compared whole.
TEST(PlayerBoards, AFileOfThePreviousVersionAnswersEveryBoardAsOneWrittenByThisOneAndKeepsCounting) {
    TemporaryFolder folder;
    WritePreviousVersion(folder.Path());
    PlayerStore migrated(folder.Path());
    PlayerStore fresh{{}};
    for (const Entrant& entrant : Field) Enter(fresh, entrant);
    fresh.Commit();
    const std::string answers = Answers(fresh);
    // Guards against two stores that agree only because both are empty or wrong. Eve has 30
    // trophies in total, and the power 60, level 2 and 38.00 seconds belong to OtherCar.
    ASSERT_THAT(answers, testing::HasSubstr("Eve 30 60 2 38.00;"));
    EXPECT_EQ(Answers(migrated), answers);

    // The counters and countries that the migration filled go on from there.
    for (PlayerStore* store : {&migrated, &fresh}) {
        // Field[3] is Dot, who was inserted fourth and so has row 4.
        Entrant moved = Field[3];
        moved.flag = Here;
        PlayerRecord record;
        record.profile.publicId = moved.Summary().publicId;
        store->Update(4, moved.Summary(), record);
        Enter(*store, {"Gus", There, {{Car, 35, 80, 1}}, {{Car, 39.0f}}});
        store->Commit();
    }
    EXPECT_EQ(Answers(migrated), Answers(fresh));
    // Gus has row 7, and his 39.0 falls between Eve's 38.0 and the three laps of 39.5. Six are
    // ranked because Fay has no lap.
    EXPECT_EQ(migrated.LapStanding(7, Track, {}).position, 2);
    EXPECT_EQ(migrated.LapStanding(7, Track, {}).of, 6);
    // Ann, Cid and Eve were there already, and Dot makes four.
    EXPECT_EQ(migrated.CarStanding(4, Car, {Here}).of, 4);
}

}  // namespace
}  // namespace velkor
