#include "backend/storage/player_boards.h"

#include <fmt/format.h>

namespace velkor {
namespace {

/// What one kind of board reads. Its rows are the player's row, the summary, then car, score, power, seconds
/// and level; its entries are the rows of `table`, one for each player it ranks.
struct BoardShape {
    std::string_view name;  ///< in board_sizes
    std::string_view table;
    std::string_view key;  ///< the column of the car or the track; none for trophies
    std::string_view player;
    std::string_view from;  ///< the entries with the players and whatever else a row shows
    std::string_view columns;
    std::string_view order;
    /// Together, the entries ahead of one of row :row, score :score, power :power and seconds :seconds, in
    /// the order of `order`; each is counted apart, as a range of the board's index.
    std::vector<std::string_view> ahead;
};

const BoardShape& ShapeOf(PlayerBoards::Kind kind) {
    static const BoardShape Trophies{"trophies",
                                     "players",
                                     "",
                                     "players.row",
                                     "players",
                                     "'', players.trophies, 0, 0.0, 0",
                                     "players.trophies DESC, players.row",
                                     {"trophies > :score", "trophies = :score AND row < :row"}};
    static const BoardShape Cars{
        "cars",
        "car_trophies",
        "car",
        "car_trophies.player",
        "car_trophies JOIN players ON players.row = car_trophies.player",
        "car_trophies.car, car_trophies.trophies, car_trophies.power, 0.0, car_trophies.level",
        "car_trophies.trophies DESC, car_trophies.power DESC, car_trophies.player",
        {"trophies > :score", "trophies = :score AND power > :power",
         "trophies = :score AND power = :power AND player < :row"}};
    // A player's entry is the best of its laps, whatever the car, shown with that car's power and level.
    static const BoardShape Laps{
        "laps",
        "track_bests",
        "track",
        "track_bests.player",
        "track_bests JOIN players ON players.row = track_bests.player LEFT JOIN car_trophies ON "
        "car_trophies.player = track_bests.player AND car_trophies.car = track_bests.car",
        "track_bests.car, players.trophies, coalesce(car_trophies.power, 0), track_bests.seconds, "
        "coalesce(car_trophies.level, 0)",
        "track_bests.seconds, track_bests.player",
        {"seconds < :seconds", "seconds = :seconds AND player < :row"}};
    switch (kind) {
        case PlayerBoards::Kind::Trophies: return Trophies;
        case PlayerBoards::Kind::Cars: return Cars;
        case PlayerBoards::Kind::Laps: break;
    }
    return Laps;
}

}  // namespace

std::string PlayerBoards::Sql(Kind kind, bool regional, Query query) {
    const BoardShape& shape = ShapeOf(kind);
    // Which entries the board ranks, in the table's own columns.
    std::string entries = shape.key.empty() ? "1" : fmt::format("{}.{} = :key", shape.table, shape.key);
    if (regional) entries += fmt::format(" AND {}.flag = :flag", shape.table);
    const std::string rows = fmt::format("SELECT players.row, {}, {} FROM {} WHERE {}", SummaryColumns,
                                         shape.columns, shape.from, entries);
    switch (query) {
        case Query::Top: return fmt::format("{} ORDER BY {} LIMIT :limit", rows, shape.order);
        case Query::Own: return fmt::format("{} AND {} = :row", rows, shape.player);
        case Query::Ahead: {
            std::string sum;
            for (const std::string_view ahead : shape.ahead) {
                sum += fmt::format("{}(SELECT count(*) FROM {} WHERE {} AND {})", sum.empty() ? "" : " + ",
                                   shape.table, entries, ahead);
            }
            return "SELECT " + sum;
        }
        case Query::Size: break;
    }
    return fmt::format("SELECT entries FROM board_sizes WHERE board = '{}' AND key = {} AND flag = {}",
                       shape.name, shape.key.empty() ? "''" : ":key", regional ? ":flag" : "'*'");
}

namespace {

UniqueId ReadId(const SqliteStatement& row, int column) {
    return UniqueId::TryParse(row.Text(column)).value_or(UniqueId::Empty);
}

constexpr int AfterSummary = 1 + SummaryColumnCount;

PlayerStore::Ranked ReadRanked(const SqliteStatement& row) {
    return {row.Integer(0),
            ReadSummary(row, 1),
            ReadId(row, AfterSummary),
            static_cast<int>(row.Integer(AfterSummary + 1)),
            static_cast<int>(row.Integer(AfterSummary + 2)),
            static_cast<float>(row.Real(AfterSummary + 3)),
            static_cast<int>(row.Integer(AfterSummary + 4))};
}

}  // namespace

PlayerSummary ReadSummary(const SqliteStatement& row, int first) {
    return {ReadId(row, first),
            row.Text(first + 1),
            static_cast<int>(row.Integer(first + 2)),
            static_cast<int>(row.Integer(first + 3)),
            static_cast<int>(row.Integer(first + 4)),
            static_cast<int>(row.Integer(first + 5)),
            ReadId(row, first + 6),
            ReadId(row, first + 7),
            {}};
}

/// A cached statement in use, which is ready for its next user once this is gone.
class PlayerBoards::Bound {
public:
    Bound(SqliteStatement& statement, std::string_view key, const BoardFilter& filter)
        : _statement(statement) {
        Bind(":key", key);
        if (filter.flag) Bind(":flag", std::string_view(filter.flag->ToString()));
    }
    Bound(const Bound&) = delete;
    ~Bound() { _statement.Reset(); }

    /// Statements name only what they need.
    template <typename Value>
    Bound& Bind(const char* name, Value value) {
        if (const int index = _statement.ParameterIndex(name)) _statement.Bind(index, value);
        return *this;
    }
    SqliteStatement& operator*() { return _statement; }
    SqliteStatement* operator->() { return &_statement; }

private:
    SqliteStatement& _statement;
};

PlayerBoards::PlayerBoards(SqliteDatabase& database) : _database(database) {}

PlayerBoards::Bound PlayerBoards::Prepared(Kind kind, bool regional, Query query, std::string_view key,
                                           const BoardFilter& filter) {
    const int index = (static_cast<int>(kind) * 2 + regional) * QueryCount + static_cast<int>(query);
    auto& statement = _statements[static_cast<size_t>(index)];
    if (!statement) statement.emplace(_database.Prepare(Sql(kind, regional, query)));
    return {*statement, key, filter};
}

std::vector<PlayerStore::Ranked> PlayerBoards::Top(Kind kind, std::string_view key, const BoardFilter& filter,
                                                   int limit) {
    Bound top = Prepared(kind, filter.flag.has_value(), Query::Top, key, filter);
    top.Bind(":limit", int64_t{limit});
    std::vector<PlayerStore::Ranked> rows;
    while (top->Step()) rows.push_back(ReadRanked(*top));
    return rows;
}

PlayerStore::Standing PlayerBoards::StandingOf(Kind kind, int64_t row, std::string_view key,
                                               const BoardFilter& filter) {
    const bool regional = filter.flag.has_value();
    PlayerStore::Standing standing;
    double seconds = 0.0;
    {
        Bound own = Prepared(kind, regional, Query::Own, key, filter);
        own.Bind(":row", row);
        if (!own->Step()) return standing;
        standing.entry = ReadRanked(*own);
        // The stored value itself, which those it ties with have too.
        seconds = own->Real(AfterSummary + 3);
    }
    {
        Bound ahead = Prepared(kind, regional, Query::Ahead, key, filter);
        ahead.Bind(":row", row)
            .Bind(":score", int64_t{standing.entry->score})
            .Bind(":power", int64_t{standing.entry->power})
            .Bind(":seconds", seconds);
        standing.position = static_cast<int>((ahead->Step() ? ahead->Integer(0) : 0) + 1);
    }
    Bound size = Prepared(kind, regional, Query::Size, key, filter);
    standing.of = size->Step() ? size->Integer(0) : 0;
    return standing;
}

}  // namespace velkor
