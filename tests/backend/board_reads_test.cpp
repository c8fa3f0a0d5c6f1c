/*
 * Checks how reads of the leaderboards are rationed, ordered and kept from harming other players.
 * The fixture's tests go through real connections: a burst for each account, replies in the order
 * of their requests, and a cap on what may wait behind a read. The last two tests build the store
 * and the reader themselves, to reach the limit on reads waiting at once and the length of the
 * database's log. Shares hardly refill here, so a share once spent stays spent for the whole test.
 */
#include "backend/board_reads.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "backend/routes/route_context.h"
#include "backend/storage/board_reader.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/io/json_mapping.h"
#include "metagame/replies/ranking_responses.h"
#include "tests/backend/backend_test_base.h"

namespace velkor {
namespace {

// Also the number of routes in the first test, so that one read of each spends the burst exactly.
constexpr int Burst = 3;

/// Players on a backend whose boards are read on a thread of their own, as `velkor-backend` reads them, and
/// whose sessions read a few boards at once and then hardly any more.
struct BoardReadsTest : BackendTest {
    // Replaces the backend that `BackendTest` has already started. At 1e-6 a minute a single read
    // takes a million minutes to come back.
    BoardReadsTest() {
        backend.emplace(InProcessBackend::Settings{.dataFolder = folder.Path(),
                                                   .boardReads = {.perMinute = 1e-6, .burst = Burst}});
    }

    static Json Board(std::string_view type) {
        return Json::Object({{"Scope", "Global"}, {"LeaderboardType", std::string(type)}});
    }

    size_t Refusals() const {
        const auto lines = log.Lines();
        return static_cast<size_t>(std::ranges::count_if(lines, [](const std::string& line) {
            return line.find("reads the leaderboards more often") != line.npos;
        }));
    }
};

TEST_F(BoardReadsTest, ASessionReadsItsBurstOfBoardsAndIsThenRefusedAloneLoggedOnce) {
    LinkCaller reader = Connect(), other = Connect();
    reader.Authenticate();
    other.Authenticate();
    // Three different routes draw on one share: after one read of each, all of them are refused.
    const std::vector<std::pair<std::string, Json>> reads = {
        {"metagame.rankingHandler.getLeaderboard", Board("Leagues")},
        {"metagame.rankingHandler.getTrophyRankings", Json::Object()},
        {"metagame.rankingHandler.getTimeRankings", Json::Object()},
    };
    ASSERT_EQ(reads.size(), static_cast<size_t>(Burst));
    for (const auto& [route, body] : reads) EXPECT_EQ(reader.Call(route, body).Code(), "ok") << route;
    EXPECT_EQ(Refusals(), 0u);

    for (const auto& [route, body] : reads) {
        const CallResult refused = reader.Call(route, body);
        EXPECT_EQ(refused.Code(), "429") << route;
    }
    EXPECT_EQ(Refusals(), 1u) << "once as the refusals begin, not for each";
    // `LimitWarnings` looks for the setting and the flag in one line, so the single warning tells
    // an operator both names.
    EXPECT_EQ(LimitWarnings("boardReads.perMinute", "-board-reads"), 1u);
    // A bad request is answered as such, and costs nothing.
    EXPECT_EQ(other.Call("metagame.rankingHandler.getLeaderboard", Board("Nothing")).Code(), "400");
    // `other` still has its share, although `reader` has spent its own.
    EXPECT_EQ(other.Call("metagame.rankingHandler.getLeaderboard", Board("Leagues")).Code(), "ok");
    EXPECT_EQ(reader.Call("metagame.shopHandler.getDailyDeals").Code(), "ok") << "only boards are refused";
}

TEST_F(BoardReadsTest, AnAccountThatSignsInAgainOrTakesOverKeepsTheShareItSpent) {
    const std::string route = "metagame.rankingHandler.getTrophyRankings";
    EXPECT_EQ(Connect().Call(route).Code(), "401") << "no reads before signing in";
    // The lambda is called at once, so that `first` goes out of scope before the same account
    // signs in again. Only the token comes out of it.
    const auto token = [&] {
        LinkCaller first = Connect();
        const auto signedIn =
            UniqueId::Parse(first.Authenticate().At("Profile").At("AccessToken").AsString());
        for (int read = 0; read < Burst; ++read) EXPECT_EQ(first.Call(route).Code(), "ok");
        return signedIn;
    }();
    // It reconnects, then signs in on more connections than an account holds, each taking over the oldest.
    std::vector<LinkCaller> devices;
    // With `<=` there is one sign-in more than an account may hold. The connections are kept in
    // `devices`, since one closed at the end of its turn would leave no session to take over.
    for (size_t at = 0; at <= InProcessBackend::Settings().sessionsPerAccount; ++at) {
        devices.push_back(Connect());
        devices.back().Authenticate(token);
        EXPECT_EQ(devices.back().Call(route).Code(), "429") << at;
    }
    // Every device was refused, yet there is one log line: the account's state outlives its
    // sessions, and so does the fact that its refusals were logged.
    EXPECT_EQ(Refusals(), 1u);
}

TEST_F(BoardReadsTest, RepliesKeepTheirOrderBehindABoardReadAndAReadSeesWhatWasAnsweredBefore) {
    LinkCaller player = Connect();
    const auto id = player.Authenticate().At("Profile").At("PublicId").AsString();
    const auto flag = ConfigDatabase::BuiltIn()->Flags()[1]->id.ToString();
    const auto image = ConfigDatabase::BuiltIn()->ProfileImages()[1]->id.ToString();
    const Json rename = Json::Object({{"Name", "Fresh Name"}, {"FlagID", flag}, {"ProfileImageId", image}});
    // Board reads stand between quick requests, so a quick one answered ahead of the read before
    // it would change the order.
    const std::vector<std::pair<std::string, Json>> requests = {
        {"metagame.rankingHandler.getLeaderboard", Board("Leagues")},
        {"metagame.playerHandler.changeName", rename},
        {"metagame.shopHandler.getDailyDeals", Json::Object()},
        {"metagame.rankingHandler.getTrophyRankings", Json::Object()},
        {"metagame.shopHandler.getDailyDeals", Json::Object()},
    };
    // All at once, so that every later one comes while the board is read.
    std::vector<std::pair<size_t, std::string>> answers;
    for (size_t at = 0; at < requests.size(); ++at) {
        // Sent by the client itself, since `Call` would wait for each answer before the next
        // request. Errors go into the same list, so that the count is reached and a failed request
        // does not look like a missing one.
        player.client->Request(
            requests[at].first, requests[at].second.Dump(), 30.0,
            [&answers, at](const std::string& text) { answers.emplace_back(at, text); },
            [&answers, at](const mirabo::MiraboError& error) { answers.emplace_back(at, error.code); });
    }
    ASSERT_TRUE(RunUntilInRealTime([&] { return answers.size() == requests.size(); }, 30.0));
    // Answers are added as they arrive, so each request's index must equal its place in the list.
    for (size_t at = 0; at < answers.size(); ++at) EXPECT_EQ(answers[at].first, at);

    // Index 3 is the trophy board, asked for after the rename at index 1. It must carry the new
    // name, although no answer had been waited for in between.
    const auto board = FromJsonText<TrophyRankingResponse>(answers[3].second);
    ASSERT_TRUE(board.ranking.requestor);
    EXPECT_EQ(board.ranking.requestor->name, "Fresh Name");
    EXPECT_EQ(board.ranking.members.size(), 1u);
    EXPECT_EQ(Stored(UniqueId::Parse(id)).profile.name, "Fresh Name");
}

TEST_F(BoardReadsTest, ASessionThatAsksFarMoreThanItWaitsForBehindAReadIsDroppedAlone) {
    // A third backend, this time with 1024 bytes for what a session may have waiting behind a
    // read.
    backend.emplace(
        InProcessBackend::Settings{.dataFolder = folder.Path(),
                                   .boardReads = {.perMinute = 1e-6, .burst = Burst, .heldBytes = 1 << 10}});
    LinkCaller flooder = Connect(), other = Connect();
    flooder.Authenticate();
    other.Authenticate();
    // A read, and a flood of small requests behind it, whose answers must wait for the read.
    const auto ask = [&](const std::string& route) {
        // The answers do not matter, so both callbacks are empty: what the test waits for is the
        // end of the connection.
        flooder.client->Request(
            route, "{}", 30.0, [](const std::string&) {}, [](const mirabo::MiraboError&) {});
    };
    ask("metagame.rankingHandler.getTrophyRankings");
    // The route and its body are 33 characters, so 32 requests carry 1056, past the 1024 that may
    // be held.
    for (int request = 0; request < 32; ++request) ask("metagame.playerHandler.equipCar");
    ASSERT_TRUE(RunUntilInRealTime(
        [&] { return flooder.client->State() != mirabo::MiraboClientState::Connected; }, 10.0));
    EXPECT_EQ(LimitWarnings("boardReads.heldBytes 1024"), 1u);
    EXPECT_EQ(other.Call("metagame.rankingHandler.getTrophyRankings").Code(), "ok") << "the others go on";
}

/// The reader holds so many reads at once, from every session together: those admitted in this poll and those
/// that it has not finished. One more is refused, whoever asks, until it catches up.
TEST(BoardReadsWaiting, BeyondWhatTheReaderHoldsEveryReadIsRefusedAndThatIsSaidOnce) {
    const LogCapture log;
    TemporaryFolder folder;
    PlayerStore store(folder.Path(), {});
    store.Commit();
    BoardReads reads({.perMinute = 0.0, .waiting = 2}, folder.Path() / PlayerStore::FileName, store.Boards());
    const auto admit = [&](int64_t account) {
        // `Admit` says no by throwing a `Refusal`, which is turned into its code here so that both
        // outcomes compare as text.
        try {
            reads.Admit(account, 0.0);
            return std::string("ok");
        } catch (const Refusal& refusal) {
            return refusal.code;
        }
    };
    EXPECT_EQ(admit(1), "ok");
    EXPECT_EQ(admit(2), "ok");
    EXPECT_EQ(admit(3), "429") << "two are admitted in this poll";

    // Held before the reads start, so that neither can finish before the checks below. Without it
    // the outcome would depend on the speed of the reader's thread.
    reads.HoldReader(true);
    int replies = 0;
    for (const uint64_t session : {1u, 2u})
        reads.Start(
            session, [](PlayerBoards&) { return std::string("read"); },
            [&](const std::optional<std::string>& text) { replies += text.has_value(); });
    reads.Poll();
    // A new poll has begun, so the two no longer count as admitted in this one: the refusal now
    // comes from the reads that the reader still has.
    EXPECT_EQ(admit(3), "429") << "the reader has not finished the two";
    EXPECT_EQ(replies, 0);
    reads.HoldReader(false);
    // The hold is lifted first, so that the reader can work through both reads and their replies
    // are there to count.
    reads.Finish();
    EXPECT_EQ(replies, 2);
    EXPECT_EQ(admit(3), "ok");
    // Two reads were refused for the same reason, but one warning is logged.
    EXPECT_EQ(std::ranges::count_if(log.Lines(LogLevel::Warning),
                                    [](const std::string& line) {
                                        return line.find("(boardReads.waiting 2)") != std::string::npos;
                                    }),
              1);
}

/// A reader that never pauses holds the log's pages at every commit, which then could never begin it again.
TEST(BoardReaderLog, UnderReadsThatNeverPauseTheLogStillBeginsAgain) {
    TemporaryFolder folder;
    constexpr LogLimits Limits{.checkpoint = 32, .tail = 16, .most = 128};
    // In SQLite's log each page is a frame: the page itself, 4096 bytes here, after a header of
    // 24.
    constexpr uintmax_t FrameBytes = 4096 + 24;
    const auto log = folder.Path() / (std::string(PlayerStore::FileName) + "-wal");
    PlayerStore store(folder.Path(), {}, Limits);
    std::vector<std::pair<int64_t, PlayerSummary>> players;
    PlayerRecord record;
    for (const char* token : {"a", "b", "c", "d"}) {
        const PlayerSummary summary{.publicId = UniqueId::Generate(), .name = "Player"};
        // `Insert` returns the row that `Update` needs later, so it is kept with the player's
        // summary.
        players.emplace_back(store.Insert(token, summary, record), summary);
    }
    store.Commit();
    BoardReader reader(folder.Path() / PlayerStore::FileName);
    // Lets the store pause the reader when the log is to begin again, since a read in progress
    // keeps the log's pages in use.
    store.HoldReadersWith([&](bool hold) { reader.Hold(hold); });

    // Each read keeps its view of the log a while, and more wait behind it than a commit takes.
    const BoardReader::Read read = [](PlayerBoards& boards) {
        const auto top = boards.Top(PlayerBoards::Kind::Trophies, "", {}, 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return std::to_string(top.size());
    };
    uintmax_t longest = 0;
    for (int round = 0; round < 200; ++round) {
        // Finished reads are taken and the queue is filled up to eight before every commit, so
        // that the reader has no idle moment in which the log could begin again by luck.
        reader.TakeFinished();
        while (reader.Unfinished() < 8) reader.Post(0, read);
        // Two pages of record each time, about 800 in all.
        const auto& [row, summary] = players[static_cast<size_t>(round) % players.size()];
        // 6000 characters do not fit in one page of 4096, and the round's number makes every write
        // differ from the last.
        record.profile.name = fmt::format("{} {}", round, std::string(6000, 'x'));
        record.profile.publicId = summary.publicId;
        store.Update(row, summary, record);
        store.Commit();
        store.CheckpointIfDue();
        // The longest of all rounds is kept, since the last size alone could miss a log that had
        // grown too long earlier.
        longest = std::max(longest, std::filesystem::file_size(log));
    }
    // The bound is 2 × 128 × 4120, or 1,054,720 bytes. About 800 pages are written in all, some
    // 3.3 million bytes, so a log that never began again would go far past it.
    EXPECT_LT(longest, 2 * Limits.most * FrameBytes);
}

}  // namespace
}  // namespace velkor
