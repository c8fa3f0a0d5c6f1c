/*
 * Drives the leaderboards and the time ranking against a scripted client: a test sets, holds or
 * fails the reply to a route, opens the screen or changes its choice, and reads back the rows
 * shown and the requests sent. Both fixtures enter home first. The board's controller is kept in
 * its fixture because the row helpers read through it, so a board must be opened before they are
 * used. The last test skips the client and feeds the ranking view its data directly.
 */
#include "data/config_database.h"
#include "engine/canvas/text/label.h"
#include "foundation/text/formatting.h"
#include "screens/home/leaderboards_controller.h"
#include "screens/home/profile_pop_up.h"
#include "screens/home/time_ranking.h"
#include "tests/screens/home/home_test_base.h"
#include "ui/framework/view_loader.h"
#include "ui/theme/tokens.h"

namespace velkor {
namespace {

// Replies, holds, failures and counts are all looked up by this text, so they must share one
// spelling.
constexpr const char* Route = "metagame.rankingHandler.getLeaderboard";

class Leaderboards : public HomeTest {
protected:
    // Home can be pushed here because the base constructor has already registered its state.
    Leaderboards() { EnterHome(); }

    /// A board of `count` players; the `requestor`-th (from 1) is the player who asks.
    static std::string Board(int count, int requestor = 0, std::string_view extra = "") {
        // `requestor` 0 marks nobody, as players count from 1. `extra` lands right after the
        // Members array, inside RankingInfo, so it must begin with a comma unless it is empty.
        // Doubled braces are the formatter's way to write a single one.
        std::string members;
        for (int i = 1; i <= count; ++i) {
            if (i > 1) members += ",";
            members += fmt::format(R"({{"Name":"P{}","Position":{},"Trophies":{},"Power":{},"IsRequestor":{},
                                       "PositionPercentage":0.1,"PublicId":"{}"}})",
                                   i, i, 5000 - i, 900 - i, i == requestor ? "true" : "false",
                                   UniqueId::Generate().ToString());
        }
        return fmt::format(R"({{"Code":"200","RankingInfo":{{"Members":[{}]{}}}}})", members, extra);
    }

    // Opening sends the first request, so the reply has to be scripted beforehand. A second call
    // replaces the controller that `Rows` and `OwnRow` read.
    LeaderboardsViewController& Open() {
        controller = factory.CreateLeaderboardsViewController();
        controller->Present(false);
        Step();
        return *controller;
    }

    // Row views that show nothing are left out, so the size is the number of players on screen.
    // The pointers refer to the rows' own models; ask again after the board changes.
    std::vector<const LeaderboardItemModel*> Rows() {
        std::vector<const LeaderboardItemModel*> shown;
        for (const auto& row : controller->GetView().RowViews())
            if (const auto* model = row->Shown()) shown.push_back(model);
        return shown;
    }

    // Null when the player's separate row shows nothing.
    const LeaderboardItemModel* OwnRow() { return controller->GetView().leaderboardsExternalItem->Shown(); }

    std::shared_ptr<LeaderboardsViewController> controller;
};

TEST_F(Leaderboards, TheSelectedTabsWriteInInkOnTheirBrightFaces) {
    client->SetReply(Route, Board(3));
    Open();
    const LeaderboardsView& view = controller->GetView();
    // The casts give both buttons one pointer type, which the braced list needs.
    for (const UIComponent* tab : {static_cast<const UIComponent*>(&*view.leaguesButtonView),
                                   static_cast<const UIComponent*>(&*view.globalButtonView)}) {
        const Label* label = tab->Owner().GetComponentInChildren<Label>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetColor(), theme::Colors::Ink) << label->Text();
    }
}

TEST_F(Leaderboards, ShowsTheFirstHundredAndThePlayerApartOnlyWhenNotAmongThem) {
    // 150 players against a limit of 100, with none marked as the one who asks.
    client->SetReply(Route, Board(150));
    Open();
    EXPECT_EQ(Rows().size(), 100u);
    ASSERT_TRUE(OwnRow());
    EXPECT_EQ(OwnRow()->PlayerName, Profile().Name())
        << "made from the profile when the reply has no requestor";
    EXPECT_EQ(OwnRow()->PositionText, "N/A");
    // Keeps the next check from passing on a bare zero.
    ASSERT_GT(Profile().TotalPlayerTrophies(), 0);
    EXPECT_EQ(OwnRow()->TrophyAmount, Utils::FormatNumber(Profile().TotalPlayerTrophies()));

    // The player comes both as the third member and as the separate requestor. Being in the list
    // wins, so the separate row goes away.
    client->SetReply(Route,
                     Board(5, 3, R"(,"Requestor":{"Name":"Me","Position":3,"PositionPercentage":0.1})"));
    controller->RegionClicked();
    Step();
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_FALSE(OwnRow()) << "the player is in the list";
    EXPECT_TRUE(Rows()[2]->IsSelfPlayer);

    // A reply without RankingInfo still ends the loading, and it must clear the five rows of the
    // board before it.
    client->SetReply(Route, R"({"Code":"200"})");
    controller->GlobalClicked();
    Step();
    EXPECT_FALSE(controller->GetView().loadingGroup->IsActive());
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(OwnRow()) << "a reply without a board has no row for the player either";
}

TEST_F(Leaderboards, TheOwnRowRoundsItsShareUpToAMultipleOfFive) {
    // 12.3% goes up to 15% and 5.1% to 10%, while exact multiples such as 5% stay, so a rounding
    // error must not push them a step higher. 96% would become 100%, and "N/A" is shown instead.
    for (const auto& [share, text] : std::vector<std::pair<std::string, std::string>>{{"0.123", "15%"},
                                                                                      {"0.10", "10%"},
                                                                                      {"0.051", "10%"},
                                                                                      {"0.05", "5%"},
                                                                                      {"0", "0%"},
                                                                                      {"0.95", "95%"},
                                                                                      {"0.96", "N/A"}}) {
        // Neither of the two members is marked as the player, so the separate row appears. The
        // share is pasted in as text and reaches the parser exactly as written.
        client->SetReply(Route, Board(2, 0,
                                      fmt::format(R"(,"Requestor":{{"Name":"Me","Position":700,
                                                           "PositionPercentage":{}}})",
                                                  share)));
        Open();
        ASSERT_TRUE(OwnRow()) << share;
        EXPECT_EQ(OwnRow()->PositionText, text) << share;
    }
}

TEST_F(Leaderboards, AMemberWhoseCarTheCatalogueLacksIsShownWithoutACar) {
    const UniqueId known = Profile().activeCarId;
    // A freshly generated id stands for the unknown car. That member must keep its row and its
    // time, with only the icon and name of the car left blank.
    client->SetReply(Route, fmt::format(R"({{"Code":"200","RankingInfo":{{"Members":[
        {{"Name":"<b>New</b>","Position":1,"Car":"{}","PositionPercentage":0.1,"Time":61.25}},
        {{"Name":"Old","Position":2,"Car":"{}","PositionPercentage":0.1,"Time":62.5}}]}}}})",
                                        UniqueId::Generate().ToString(), known.ToString()));
    Open().TracksClicked();
    Step();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->CarIcon, "");
    EXPECT_EQ(rows[0]->CarName, "");
    EXPECT_FALSE(rows[0]->Time.empty());
    EXPECT_EQ(rows[1]->CarIcon, game.configDatabase->Cars()[known]->icon);
    // Read from the label rather than the model, to show that markup in a name is displayed and
    // not interpreted.
    EXPECT_EQ(controller->GetView().RowViews()[0]->playerName->PlainText(), "<b>New</b>")
        << "names are shown as written";
}

TEST_F(Leaderboards, TheCarsBoardGroupsAPowerOfFourDigitsAsItsTrophies) {
    client->SetReply(Route, R"({"Code":"200","RankingInfo":{"Members":[
        {"Name":"Mira","Position":1,"Trophies":3400,"Power":1284,"PositionPercentage":0.1}]}})");
    Open().CarsClicked();
    Step();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->CarPower, "1,284");
}

TEST_F(Leaderboards, ChangesWhileARequestIsOutMakeOneLoopThatAsksForTheLastChoice) {
    // Held replies stay out until they are released, which keeps the first request pending while
    // the tabs change.
    client->held.insert(Route);
    LeaderboardsViewController& board = Open();
    board.CarsClicked();
    board.TracksClicked();
    // Neither click sends a request of its own; they only change what is asked for next. The
    // choice of cars is therefore never requested, as tracks replaces it before the first reply
    // arrives.
    EXPECT_EQ(client->Count(Route), 1u);
    client->Release(Route);
    Step();
    ASSERT_EQ(client->Count(Route), 2u) << "the first reply is dropped and the board asked again";
    EXPECT_EQ(client->bodies.back()["LeaderboardType"].AsString(), "Tracks");
    EXPECT_NE(client->bodies.back()["CarID"].AsString(), UniqueId::Empty.ToString())
        << "the car chosen stays";
    // The route is still held, so the second request needs a release of its own before loading can
    // end.
    client->Release(Route);
    Step();
    EXPECT_FALSE(controller->GetView().loadingGroup->IsActive());
}

TEST_F(Leaderboards, ThreeFailuresLeaveItLoadingUntilTheNextChoice) {
    client->failing.insert(Route);
    Open();
    // The three attempts all happen within Open. No further one follows by itself, so the fourth
    // request counted below comes from the click on the region tab.
    EXPECT_EQ(client->Count(Route), 3u);
    EXPECT_TRUE(controller->GetView().loadingGroup->IsActive());
    client->failing.clear();
    client->SetReply(Route, Board(3));
    controller->RegionClicked();
    Step();
    EXPECT_EQ(client->Count(Route), 4u);
    EXPECT_FALSE(controller->GetView().loadingGroup->IsActive());
}

TEST_F(Leaderboards, TappingARowOpensThatPlayersProfile) {
    client->SetReply(Route, Board(3));
    Open();
    // Copied before the tap, to compare with the id in the request that the tap sends.
    const UniqueId second = Rows()[1]->PublicId;
    controller->GetView().RowViews()[1]->Click();
    EXPECT_TRUE(std::dynamic_pointer_cast<ProfilePopUpController>(popUps.Peek()));
    EXPECT_EQ(client->bodies.back()["publicId"].AsString(), second.ToString());
}

class TimeRanking : public HomeTest {
protected:
    TimeRanking() { EnterHome(); }
};

TEST_F(TimeRanking, ClosesWhenEitherRankingCannotBeHad) {
    for (const std::string route :
         {"metagame.rankingHandler.getTimeRankings", "metagame.rankingHandler.getTrophyRankings"}) {
        // Assigning replaces the whole set, so one ranking fails in each pass while the other can
        // still answer.
        client->failing = {route};
        popUps.ShowPopUp(factory.CreateTimeRanking());
        Step(2);
        EXPECT_FALSE(popUps.IsShowing()) << route;
        // Leaves nothing on the stack for the second pass to find.
        popUps.ClearStack();
    }
}

TEST_F(TimeRanking, OpensOnTrophiesKeepsEqualPlacesInOrderAndShowsThePlayerApartWhenNotListed) {
    const ConfigDatabase& database = *game.configDatabase;
    auto& view = uiContext.loader->LoadView<TimeRankingView>();
    view.Setup({&database.Tracks(), &database.Cars(), &database.Flags()});
    TimeRankingView::TimeRankings times;
    const UniqueId track = (*database.Tracks().begin())->id;
    // B arrives before A although A is placed first, so the view has to sort. B and Me share place
    // 2 and must keep the order they came in, which takes a stable sort.
    times[track].members = {{.name = "B", .position = 2, .time = 70.0f},
                            {.name = "A", .position = 1, .time = 69.0f},
                            {.name = "Me", .isRequestor = true, .position = 2, .time = 83.456f}};
    RankList<TrophyRankingResponse::RankMember> trophies;
    trophies.members = {{.name = "X", .position = 1, .trophies = 900}};
    // Place 50 is not among the trophy rows, so the player is shown apart on that tab. On the
    // track tab the player is a member, and the group is hidden.
    trophies.requestor = TrophyRankingResponse::RankMember{.name = "Me", .isRequestor = true, .position = 50};
    view.SetInfo(times, trophies);
    EXPECT_FALSE(view.loadingPanel->IsActive());

    // One tab for trophies, known by its empty track id, and one for the single track in `times`.
    ASSERT_EQ(view.Tabs().size(), 2u);
    EXPECT_TRUE(view.Tabs()[0]->TrackId().IsEmpty()) << "the trophy tab comes first";
    EXPECT_TRUE(view._localPlayerGroup->IsActive()) << "the player is not among the trophy rows";
    EXPECT_EQ(view._title->Text(), LocalizedText(TimeRankingView::TrophiesTitleKey))
        << "a list of trophies is not titled as times";

    view.SelectTab(track);
    EXPECT_EQ(view._title->Text(), LocalizedText(TimeRankingView::TimesTitleKey));
    const auto& rows = view.Rows(track);
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row->MemberInfo().Name);
    EXPECT_THAT(names, testing::ElementsAre("A", "B", "Me"));
    // 83.456 seconds, rounded to two decimals.
    EXPECT_EQ(rows[2]->time->Text(), "83.46");
    EXPECT_FALSE(view._localPlayerGroup->IsActive()) << "the player is listed on this track";
}

}  // namespace
}  // namespace velkor
