#include "backend/storage/player_store.h"

#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/storage/player_schema.h"
#include "backend/storage/sqlite.h"
#include "engine/io/json_mapping.h"
#include "engine/io/user_folders.h"

namespace velkor {
namespace {

using testing::ElementsAre;

/// Players on the three boards, in a store in memory.
class Boards : public testing::Test {
public:
    static constexpr UniqueId Car = UniqueId::Parse("1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18");
    static constexpr UniqueId OtherCar = UniqueId::Parse("0711e4a9-6591-5346-8675-d77206e8f566");
    static constexpr UniqueId Track = UniqueId::Parse("f8157087-824d-d462-f902-03a89433d2fd");
    static constexpr UniqueId Here = UniqueId::Parse("b7dc3108-d58e-5448-8bf4-2a021f43049b");

    int64_t Add(std::string name, int trophies, int power, UniqueId flag = UniqueId()) {
        PlayerSummary summary{UniqueId::Generate(), std::move(name), trophies, 0, 0, 0, flag, {}, {}};
        summary.cars.push_back({Car, trophies, power});
        PlayerRecord record;
        record.profile.publicId = summary.publicId;
        const int64_t row = store.Insert(summary.name, summary, record);
        store.Update(row, summary, record);
        return row;
    }

    static std::vector<std::string> Names(const std::vector<PlayerStore::Ranked>& rows) {
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.player.name);
        return names;
    }

    PlayerStore store{{}};
};

TEST_F(Boards, EachBoardRanksItsTopAndPlacesAnyPlayerAmongAllItRanks) {
    const int64_t first = Add("First", 50, 100);
    const int64_t tiedOlder = Add("TiedOlder", 30, 90, Here);
    const int64_t tiedYounger = Add("TiedYounger", 30, 90, Here);
    const int64_t weaker = Add("Weaker", 30, 80);
    const int64_t last = Add("Last", 10, 100, Here);
    store.RecordLap(last, Track, Car, 40.0f);
    store.RecordLap(last, Track, OtherCar, 38.0f);  // its best, in another car
    store.RecordLap(first, Track, Car, 39.0f);
    store.RecordLap(tiedYounger, Track, Car, 39.0f);
    store.Commit();

    EXPECT_THAT(Names(store.TopByTrophies({}, 100)),
                ElementsAre("First", "TiedOlder", "TiedYounger", "Weaker", "Last"));
    EXPECT_THAT(Names(store.TopByTrophies({}, 2)), ElementsAre("First", "TiedOlder"));
    EXPECT_THAT(Names(store.TopByCar(Car, {}, 100)),
                ElementsAre("First", "TiedOlder", "TiedYounger", "Weaker", "Last"));
    EXPECT_THAT(Names(store.TopByTrophies({Here}, 100)), ElementsAre("TiedOlder", "TiedYounger", "Last"));
    const auto laps = store.TopLaps(Track, {}, 100);
    EXPECT_THAT(Names(laps), ElementsAre("Last", "First", "TiedYounger")) << "each player once, by its best";
    EXPECT_EQ(laps[0].carId, OtherCar);
    EXPECT_THAT(Names(store.TopLaps(Track, {}, 2)), ElementsAre("Last", "First"));

    struct Case {
        const char* board;
        int64_t row;
        BoardFilter filter;
        int position;
        int64_t of;
    };
    for (const auto& [board, row, filter, position, of] : {
             Case{"trophies", tiedYounger, {}, 3, 5},
             Case{"trophies", last, {Here}, 3, 3},
             Case{"cars", weaker, {}, 4, 5},
             Case{"cars", tiedOlder, {Here}, 1, 3},
             Case{"laps", first, {}, 2, 3},
             Case{"laps", tiedYounger, {}, 3, 3},
             Case{"laps", last, {Here}, 1, 2},
         }) {
        const PlayerStore::Standing standing =
            board == std::string_view("trophies") ? store.TrophyStanding(row, filter)
            : board == std::string_view("cars")   ? store.CarStanding(row, Car, filter)
                                                  : store.LapStanding(row, Track, filter);
        SCOPED_TRACE(fmt::format("{} of row {}", board, row));
        ASSERT_TRUE(standing.entry);
        EXPECT_EQ(standing.entry->row, row);
        EXPECT_EQ(standing.position, position);
        EXPECT_EQ(standing.of, of);
    }
    EXPECT_FALSE(store.LapStanding(weaker, Track, {}).entry) << "no lap, no place";
    EXPECT_FALSE(store.TrophyStanding(first, {Here}).entry) << "not of that country";
}

TEST_F(Boards, AnUpdateGivenWhatTheRowHoldsStillMovesThePlayerOnEveryBoard) {
    PlayerSummary was{UniqueId::Generate(), "Rising", 10, 0, 0, 0, {}, {}, {{Car, 10, 100}}};
    PlayerRecord record;
    record.profile.publicId = was.publicId;
    const int64_t row = store.Insert("token", was, record);
    Add("Leader", 50, 100);

    // First the name and the record alone, then what the boards rank by.
    PlayerSummary renamed = was;
    renamed.name = record.profile.name.emplace("Renamed");
    store.Update(row, renamed, record, &was);
    PlayerSummary risen = renamed;
    risen.trophies = 60;
    risen.flag = Here;
    risen.cars = {{Car, 60, 100, 3}};
    store.Update(row, risen, record, &renamed);
    store.Commit();

    EXPECT_THAT(Names(store.TopByTrophies({}, 10)), ElementsAre("Renamed", "Leader"));
    EXPECT_THAT(Names(store.TopByTrophies({Here}, 10)), ElementsAre("Renamed"));
    const auto cars = store.TopByCar(Car, {}, 10);
    EXPECT_THAT(Names(cars), ElementsAre("Renamed", "Leader"));
    EXPECT_EQ(cars[0].level, 3);
    EXPECT_EQ(store.FindByRow(row)->record.profile.name, "Renamed");
}

/// A file as the first version of the server left it: one player, with the billing orders in its record.
TEST(PlayerStoreMigration, AnOldFileGetsItsPlayersOnEveryBoardAndKeepsTheirOrders) {
    TemporaryFolder folder;
    PlayerRecord record;
    record.profile.publicId = UniqueId::Generate();
    record.profile.flagId = Boards::Here;
    record.profile.profileImageId = UniqueId::Generate();
    record.profile.cars.emplace_back().carId = Boards::Car;
    {
        SqliteDatabase old(folder.Path() / PlayerStore::FileName);
        old.Execute(R"(
            CREATE TABLE players (
                row INTEGER PRIMARY KEY, token_hash BLOB NOT NULL UNIQUE, recovery_hash BLOB UNIQUE,
                public_id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, trophies INTEGER NOT NULL,
                soft INTEGER NOT NULL, hard INTEGER NOT NULL, races INTEGER NOT NULL, record TEXT NOT NULL);
            CREATE INDEX players_by_trophies ON players (trophies DESC, row);
            CREATE TABLE best_laps (
                player INTEGER NOT NULL REFERENCES players (row), track TEXT NOT NULL, car TEXT NOT NULL,
                seconds REAL NOT NULL, PRIMARY KEY (player, track, car));
            CREATE TABLE claims (kind TEXT NOT NULL, key TEXT NOT NULL, PRIMARY KEY (kind, key)) WITHOUT ROWID;
            PRAGMA user_version = 1;)");
        old.Prepare(
               "INSERT INTO players (token_hash, public_id, name, trophies, soft, hard, races, record) "
               "VALUES ('token', ?1, 'Veteran', 40, 0, 0, 3, json_set(?2, '$.OrderIds', "
               "json('[\"order-a\", \"order-b\"]')))")
            .Bind(1, std::string_view(record.profile.publicId.ToString()))
            .Bind(2, std::string_view(ToJsonText(record)))
            .Run();
    }

    EXPECT_THROW(PlayerStore{folder.Path()}, StorageError) << "no summarizer, no migration";
    PlayerStore store(folder.Path(), [](const PlayerRecord& record) {
        PlayerSummary summary{.flag = record.profile.flagId, .profileImage = record.profile.profileImageId};
        for (const auto& car : record.profile.cars) summary.cars.push_back({car.carId, 12, 5, 2});
        return summary;
    });
    const auto regional = store.TopByTrophies({Boards::Here}, 10);
    ASSERT_EQ(regional.size(), 1u);
    EXPECT_EQ(regional[0].player.name, "Veteran");
    EXPECT_EQ(regional[0].player.profileImage, record.profile.profileImageId);
    const auto cars = store.TopByCar(Boards::Car, {}, 10);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0].score, 12);
    EXPECT_EQ(cars[0].power, 5);
    EXPECT_EQ(cars[0].level, 2);

    const int64_t row = regional[0].row;
    EXPECT_FALSE(store.GrantOrder(row, "order-a"));
    EXPECT_FALSE(store.GrantOrder(row, "order-b"));
    EXPECT_TRUE(store.GrantOrder(row, "order-c"));
    EXPECT_FALSE(store.GrantOrder(row, "order-c"));
    EXPECT_THAT(ToJsonText(store.FindByRow(row)->record), testing::Not(testing::HasSubstr("order-a")));
}

/// A record with something in the fields of each kind: at the top, in the profile, and deeper.
PlayerRecord FullRecord() {
    PlayerRecord record;
    record.profile.name = "Veteran";
    record.profile.publicId = UniqueId::Generate();
    record.profile.flagId = Boards::Here;
    record.profile.wallet.currencies[UniqueId::Generate()] = 120;
    record.profile.cars.push_back({.carId = Boards::Car, .isNew = true, .activePaint = Boards::OtherCar});
    record.profile.stats.winStreak = {2, 5};
    record.profile.ftue.completedSteps = {"first", "second"};
    record.createdAt = DateTime(2024, 5, 6, 7, 8, 9);
    record.purchaseContext = PurchaseContextRecord{"Offer", "velkor.gems_1"};
    record.matchCars["match-1"] = Boards::Car;
    record.profile.nameChosen = true;
    return record;
}

/// What a field of the player holds in the file, read by another connection: its own row once it has
/// changed, else the record that the player was made with.
std::string StoredText(const std::filesystem::path& folder, int64_t row, std::string_view field) {
    SqliteDatabase file(folder / PlayerStore::FileName);
    auto query = file.Prepare(
        "SELECT coalesce((SELECT value FROM player_fields WHERE player = ?1 AND field = ?2), "
        "(SELECT record -> ('$.' || ?2) FROM player_records WHERE player = ?1))");
    return query.Bind(1, row).Bind(2, field).Step() && !query.IsNull(0) ? query.Text(0) : "";
}

TEST(PlayerStoreFields, AChangeRewritesTheFieldsItTouchedAloneAndAWriteWithoutThemRewritesAll) {
    TemporaryFolder folder;
    PlayerRecord record = FullRecord();
    const PlayerSummary summary{.publicId = record.profile.publicId, .name = "Veteran"};
    PlayerStore store(folder.Path());
    StoredFields fields;
    const int64_t row = store.Insert("token", summary, record, &fields);
    store.Commit();
    // Another hand changes two fields behind the store's back, which only a write of them would undo.
    SqliteDatabase(folder.Path() / PlayerStore::FileName)
        .Execute(
            "UPDATE player_records SET record = "
            "json_set(record, '$.MatchCars', json('{}'), '$.Profile.Name', 'Tampered')");
    ASSERT_EQ(StoredText(folder.Path(), row, "MatchCars"), "{}");

    record.profile.name = "Renamed";
    store.Update(row, summary, record, &summary, &fields);
    store.Commit();
    EXPECT_EQ(StoredText(folder.Path(), row, "Profile.Name"), R"("Renamed")");
    EXPECT_EQ(StoredText(folder.Path(), row, "MatchCars"), "{}") << "a field that did not change";
    EXPECT_THAT(store.FindByToken("token")->record.profile.name, testing::Optional(std::string("Renamed")));
    store.Update(row, summary, record, &summary, &fields);
    store.Commit();
    EXPECT_EQ(StoredText(folder.Path(), row, "MatchCars"), "{}");

    store.Update(row, summary, record, &summary);
    store.Commit();
    EXPECT_EQ(StoredText(folder.Path(), row, "MatchCars"), ToJsonText(record.matchCars));
    EXPECT_EQ(ToJsonText(store.FindByToken("token")->record), ToJsonText(record));
}

TEST(PlayerStoreMarks, ARefusedRequestTakesBackThePlayersItMadeAloneAndTheRestAreStoredAtTheCommit) {
    TemporaryFolder folder;
    PlayerStore store(folder.Path());
    const auto make = [&](std::string token) {
        PlayerRecord record = FullRecord();
        const PlayerSummary summary{.publicId = record.profile.publicId, .name = token};
        return store.Insert(token, summary, record);
    };
    // Each request between a mark and its release or rollback, as the server runs them in one poll.
    store.Mark();
    const int64_t kept = make("kept");
    store.ReleaseMark();
    store.Mark();
    make("refused");
    make("refused too");
    store.RollbackToMark();
    store.Mark();
    const int64_t after = make("after");
    EXPECT_EQ(store.FindByToken("after")->row, after) << "seen by the request that made it";
    store.ReleaseMark();
    store.Commit();

    PlayerStore reopened(folder.Path());
    EXPECT_EQ(reopened.PlayerCount(), 2);
    EXPECT_EQ(reopened.FindByToken("kept")->row, kept);
    EXPECT_EQ(reopened.FindByToken("after")->row, after);
    EXPECT_FALSE(reopened.FindByToken("refused"));
    EXPECT_EQ(reopened.FindByToken("kept")->record.profile.name, "Veteran");
    EXPECT_EQ(reopened.TopByTrophies({}, 10).size(), 2u);
}

/// One player, "Veteran", stored and committed, whom each test renames as requests would.
class PlayerStoreWriter : public testing::Test {
protected:
    void Rename(std::string name) {
        record.profile.name = name;
        PlayerSummary renamed = summary;
        renamed.name = std::move(name);
        store.Update(row, renamed, fields, fields.Take(record), &summary);
    }

    TemporaryFolder folder;
    PlayerStore store{folder.Path()};
    PlayerRecord record = FullRecord();
    const PlayerSummary summary{.publicId = record.profile.publicId, .name = "Veteran"};
    StoredFields fields;
    const int64_t row = Stored();

private:
    int64_t Stored() {
        const int64_t stored = store.Insert("token", summary, record, &fields);
        store.Commit();
        return stored;
    }
};

/// A commit that the writer cannot make (a new player's token is taken) is told as lost, never as stored,
/// and so is the one made on top of it while it was being written; the player is as stored before both, and
/// the commits after are stored and durable as ever.
TEST_F(PlayerStoreWriter, ACommitThatCannotBeMadeLosesTheOneOnTopOfItAndTheNextAreStored) {
    Rename("Lost");
    PlayerRecord copy = FullRecord();
    store.Insert("token", {.publicId = copy.profile.publicId, .name = "Copy"}, copy);
    const int64_t lost = store.CommitUnsynced();
    Rename("On top");
    store.Finish();
    EXPECT_TRUE(store.Lost());
    EXPECT_FALSE(store.IsDurable(lost)) << "nothing lost is told as stored";
    EXPECT_THROW(store.CommitUnsynced(), StorageError);
    EXPECT_TRUE(store.IsLost(lost));
    EXPECT_TRUE(store.IsDurable(lost)) << "settled, for its failures to be told";
    EXPECT_FALSE(store.Lost());
    EXPECT_FALSE(store.HasPendingWrites());
    auto stored = store.FindByRow(row);
    EXPECT_EQ(stored->record.profile.name, "Veteran");
    EXPECT_EQ(store.PlayerCount(), 1);
    EXPECT_EQ(store.TopByTrophies({}, 10).at(0).player.name, "Veteran");

    fields = std::move(stored->fields);
    Rename("Kept");
    const int64_t kept = store.CommitUnsynced();
    EXPECT_FALSE(store.IsLost(kept));
    store.WaitDurable(kept);
    EXPECT_TRUE(store.IsDurable(kept));
    Rename("Kept again");
    store.Commit();
    PlayerStore reopened(folder.Path());
    EXPECT_EQ(reopened.FindByRow(row)->record.profile.name, "Kept again");
    EXPECT_EQ(reopened.TopByTrophies({}, 10).at(0).player.name, "Kept again");
}

/// Keeps the store's writer from writing, as a busy disk or a long commit would, until it lets go.
struct HeldWriter {
    explicit HeldWriter(const std::filesystem::path& folder) : other(folder / PlayerStore::FileName) {
        other.Execute("BEGIN IMMEDIATE");
    }
    void LetGo() { other.Execute("ROLLBACK"); }

    SqliteDatabase other;
};

/// Waits, boundedly, for a commit that the log's sync makes durable.
bool BecomesDurable(const PlayerStore& store, int64_t commit) {
    for (int tries = 0; tries < 10'000 && !store.IsDurable(commit); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return store.IsDurable(commit);
}

/// The caller never waits for a busy writer: a commit made meanwhile waits in its stead, the commits after it
/// join it until the writer is free, and it is stored and made durable once handed over.
TEST_F(PlayerStoreWriter, ACommitMadeWhileTheWriterIsBusyWaitsForItAndTakesTheNextOnes) {
    HeldWriter held(folder.Path());
    Rename("First");
    const int64_t first = store.CommitUnsynced();
    Rename("Second");
    const int64_t waiting = store.CommitUnsynced();
    EXPECT_EQ(waiting, first + 1);
    Rename("Third");
    EXPECT_EQ(store.CommitUnsynced(), waiting) << "joins the commit that waits";
    EXPECT_EQ(store.CommitUnsynced(), waiting) << "nothing more to write";
    EXPECT_FALSE(store.HandOver()) << "the writer is busy";
    EXPECT_FALSE(store.IsDurable(first));
    EXPECT_FALSE(store.IsDurable(waiting));

    held.LetGo();
    store.WaitDurable(waiting);
    EXPECT_TRUE(store.IsDurable(first));
    EXPECT_FALSE(store.IsLost(waiting));
    EXPECT_EQ(PlayerStore(folder.Path()).FindByRow(row)->record.profile.name, "Third");
}

/// A commit that waited for the writer while the writer made one that could not be made is lost with it,
/// and settled for its failures to be told; the player is as stored before both, and the log's syncs still
/// make the commits after them durable.
TEST_F(PlayerStoreWriter, ACommitThatWaitedOnOneThatCannotBeMadeIsLostWithIt) {
    HeldWriter held(folder.Path());
    Rename("Lost");
    PlayerRecord copy = FullRecord();
    store.Insert("token", {.publicId = copy.profile.publicId, .name = "Copy"}, copy);
    const int64_t lost = store.CommitUnsynced();
    Rename("Waited");
    const int64_t waited = store.CommitUnsynced();
    held.LetGo();
    store.Finish();
    EXPECT_TRUE(store.Lost());
    EXPECT_FALSE(store.IsDurable(waited)) << "never handed over, nor told as stored";
    EXPECT_THROW(store.WaitDurable(waited), StorageError);
    EXPECT_THROW(store.CommitUnsynced(), StorageError);
    EXPECT_TRUE(store.IsLost(lost));
    EXPECT_TRUE(store.IsLost(waited));
    EXPECT_TRUE(store.IsDurable(waited)) << "settled";
    EXPECT_FALSE(store.Lost());
    auto stored = store.FindByRow(row);
    EXPECT_EQ(stored->record.profile.name, "Veteran");
    EXPECT_EQ(store.PlayerCount(), 1);

    fields = std::move(stored->fields);
    Rename("Kept");
    const int64_t kept = store.CommitUnsynced();
    EXPECT_GT(kept, waited);
    EXPECT_TRUE(BecomesDurable(store, kept));
    EXPECT_EQ(PlayerStore(folder.Path()).FindByRow(row)->record.profile.name, "Kept");
}

/// A file as the versions before the fields' rows left it: each record whole, in a column of its row.
TEST(PlayerStoreMigration, AFileOfRecordsInAColumnKeepsEveryFieldOfEveryRecord) {
    TemporaryFolder folder;
    constexpr int Version = 6;
    const std::vector<PlayerRecord> records{FullRecord(), FullRecord(), PlayerRecord()};
    {
        SqliteDatabase old(folder.Path() / PlayerStore::FileName);
        for (int version = 0; version < Version; ++version) old.Execute(PlayerSchema::Migrations[version]);
        old.Execute(fmt::format("PRAGMA user_version = {}", Version));
        for (size_t at = 0; at < records.size(); ++at) {
            old.Prepare(
                   "INSERT INTO players (token_hash, public_id, name, trophies, soft, hard, races, record) "
                   "VALUES (?1, ?2, '', 0, 0, 0, 0, ?3)")
                .BindBlob(1, fmt::format("token {}", at))
                .Bind(2, UniqueId::Generate())
                .Bind(3, std::string_view(ToJsonText(records[at])))
                .Run();
        }
    }

    PlayerStore store(folder.Path());
    for (size_t at = 0; at < records.size(); ++at) {
        const auto stored = store.FindByToken(fmt::format("token {}", at));
        ASSERT_TRUE(stored);
        EXPECT_EQ(ToJsonText(stored->record), ToJsonText(records[at]));
    }
}

/// Whether the player chose their name was kept beside the profile before the profile held it: a player
/// stored so reads as before, from the record whole or from the field's own row.
TEST(PlayerStoreMigration, ANameChosenBesideTheProfileStillReadsAsChosen) {
    TemporaryFolder folder;
    struct Row {
        std::string token;
        std::string formerly;  ///< what the file holds of the former field
        bool chosen;
    };
    const std::vector<Row> rows{
        {"in the record",
         "UPDATE player_records SET record = json_set(record, '$.NameChosen', json('true')) "
         "WHERE player = {}",
         true},
        {"in a row of its own",
         "INSERT INTO player_fields (player, field, value) VALUES ({}, 'NameChosen', 'true')", true},
        {"not chosen",
         "UPDATE player_records SET record = json_set(record, '$.NameChosen', json('false')) "
         "WHERE player = {}",
         false},
        {"never kept", "", false},
    };
    std::vector<int64_t> players;
    {
        PlayerStore store(folder.Path());
        for (const Row& row : rows) {
            PlayerRecord record;
            record.profile.publicId = UniqueId::Generate();
            players.push_back(store.Insert(row.token, {.publicId = record.profile.publicId}, record));
        }
        store.Commit();
    }
    SqliteDatabase file(folder.Path() / PlayerStore::FileName);
    for (size_t at = 0; at < rows.size(); ++at)
        if (!rows[at].formerly.empty())
            file.Execute(fmt::format(fmt::runtime(rows[at].formerly), players[at]));

    PlayerStore store(folder.Path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.token);
        const auto stored = store.FindByToken(row.token);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->record.profile.nameChosen, row.chosen);
    }
}

/// The access token was once a field of the profile, empty in the store and filled in as the player signed
/// in. A player stored so loads as before, with no token in the record: the store keeps it only hashed.
TEST(PlayerStoreMigration, ATokenKeptInTheProfileLoadsAndIsDropped) {
    TemporaryFolder folder;
    const std::string token = UniqueId::Generate().ToString();
    const std::vector<std::pair<std::string, std::string>> rows{
        {"in the record",
         "UPDATE player_records SET record = json_set(record, '$.Profile.AccessToken', '{1}') "
         "WHERE player = {0}"},
        {"in a row of its own",
         "INSERT INTO player_fields (player, field, value) VALUES ({0}, 'Profile.AccessToken', '\"{1}\"')"},
    };
    const PlayerRecord record = FullRecord();
    std::vector<int64_t> players;
    {
        PlayerStore store(folder.Path());
        for (const auto& [name, formerly] : rows) {
            PlayerRecord own = record;
            own.profile.publicId = UniqueId::Generate();
            players.push_back(store.Insert(name, {.publicId = own.profile.publicId}, own));
        }
        store.Commit();
    }
    SqliteDatabase file(folder.Path() / PlayerStore::FileName);
    for (size_t at = 0; at < rows.size(); ++at)
        file.Execute(fmt::format(fmt::runtime(rows[at].second), players[at], token));

    PlayerStore store(folder.Path());
    for (const auto& [name, formerly] : rows) {
        SCOPED_TRACE(name);
        auto stored = store.FindByToken(name);
        ASSERT_TRUE(stored);
        EXPECT_THAT(ToJsonText(stored->record), testing::Not(testing::HasSubstr(token)));
        stored->record.profile.publicId = record.profile.publicId;
        EXPECT_EQ(ToJsonText(stored->record), ToJsonText(record));
    }
}

/// Files as the two versions before left them: every field of each record in a row of its own, or the record
/// whole in a column of the player's row and the fields changed since in rows.
TEST(PlayerStoreMigration, FilesOfTheVersionsBeforeReadTheSameAndKeepTheirChanges) {
    for (const int version : {7, 8}) {
        SCOPED_TRACE(version);
        TemporaryFolder folder;
        PlayerRecord record = FullRecord();
        {
            SqliteDatabase old(folder.Path() / PlayerStore::FileName);
            for (int step = 0; step < version; ++step) old.Execute(PlayerSchema::Migrations[step]);
            old.Execute(fmt::format("PRAGMA user_version = {}", version));
            old.Prepare(
                   "INSERT INTO players (row, token_hash, public_id, name, trophies, soft, hard, races) "
                   "VALUES (1, ?1, ?2, 'Veteran', 0, 0, 0, 0)")
                .BindBlob(1, "token")
                .Bind(2, record.profile.publicId)
                .Run();
            StoredFields fields;
            auto write = old.Prepare("INSERT INTO player_fields (player, field, value) VALUES (1, ?1, ?2)");
            if (version == 7) {
                for (const size_t field : fields.Take(record))
                    write.Bind(1, StoredFields::Name(field)).Bind(2, fields.Text(field)).Run();
            } else {
                old.Prepare("UPDATE players SET record = ?1").Bind(1, fields.Keep(record)).Run();
                record.profile.name = "Changed";
                write.Bind(1, std::string_view("Profile.Name"))
                    .Bind(2, std::string_view(R"("Changed")"))
                    .Run();
            }
        }

        const PlayerSummary summary{.publicId = record.profile.publicId, .name = "Renamed"};
        {
            PlayerStore store(folder.Path());
            auto stored = store.FindByToken("token");
            ASSERT_TRUE(stored);
            EXPECT_EQ(ToJsonText(stored->record), ToJsonText(record));
            record.profile.name = "Renamed";
            store.Update(stored->row, summary, record, nullptr, &stored->fields);
            store.Commit();
        }
        EXPECT_EQ(ToJsonText(PlayerStore(folder.Path()).FindByToken("token")->record), ToJsonText(record));
    }
}

/// Commits that never pause leave no moment at which the whole log is copied, which is when a commit would
/// begin it again by itself.
TEST(PlayerStoreLog, UnderCommitsThatNeverPauseTheLogStaysBoundedAndKeepsEveryWrite) {
    TemporaryFolder folder;
    constexpr LogLimits Limits{.checkpoint = 32, .tail = 16, .most = 128};
    constexpr uintmax_t FrameBytes = 4096 + 24;
    const auto log = folder.Path() / (std::string(PlayerStore::FileName) + "-wal");
    std::vector<int64_t> rows;
    std::vector<PlayerSummary> summaries;
    PlayerRecord record;
    {
        PlayerStore store(folder.Path(), {}, Limits);
        for (const char* token : {"a", "b", "c", "d"}) {
            summaries.push_back({.publicId = UniqueId::Generate(), .name = "Player"});
            rows.push_back(store.Insert(token, summaries.back(), record));
        }
        store.Commit();
        uintmax_t longest = 0;
        for (int round = 0; round < 200; ++round) {
            // Two pages of record each time, about 800 in all.
            record.profile.name = fmt::format("{} {}", round, std::string(6000, 'x'));
            const size_t player = static_cast<size_t>(round) % rows.size();
            record.profile.publicId = summaries[player].publicId;
            store.Update(rows[player], summaries[player], record);
            store.Commit();
            store.CheckpointIfDue();
            longest = std::max(longest, std::filesystem::file_size(log));
        }
        // While a pass runs on its own thread the log goes on growing by what is committed meanwhile, however
        // long the machine makes that pass take; without the copies between commits it would reach about 800
        // pages.
        EXPECT_LT(longest, 2 * Limits.most * FrameBytes);
    }
    PlayerStore reopened(folder.Path());
    for (size_t at = 0; at < rows.size(); ++at) {
        EXPECT_THAT(reopened.FindByRow(rows[at])->record.profile.name,
                    testing::Optional(testing::StartsWith(fmt::format("{} ", 196 + at))));
    }
}

}  // namespace
}  // namespace velkor
