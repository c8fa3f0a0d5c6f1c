#include <map>

#include "data/cars/car_item.h"
#include "engine/io/json_mapping.h"
#include "tests/backend/route_test_base.h"

namespace velkor {
namespace {

/// A new player who claims the tutorial's steps before and after the record shows them done.
struct TutorialStepRoutes : RouteTest {
    void Rename(const std::optional<std::string>& name, size_t flag) {
        const Json body = Json::Object({{"Name", name.value_or("")},
                                        {"FlagID", catalogue.Flags()[flag]->id.ToString()},
                                        {"ProfileImageId", profile.At("Profile").At("ProfileImageId")}});
        ASSERT_EQ(Call("playerHandler.changeName", body).Code(), "ok");
    }
    std::string Complete(std::string_view step) {
        return Call("ftueHandler.completeStep", Json::Object({{"stepId", std::string(step)}})).Code();
    }
};

TEST_F(TutorialStepRoutes, AStepIsPaidOnlyOnceTheStoredPlayerShowsItDone) {
    using Evidence = std::function<void(RouteTest&)>;
    struct Row {
        std::string step;
        Evidence almost;  ///< short of the step: still refused
        Evidence done;
        int soft = 0;
        int hard = 0;
    };
    // The first sign-in sends the name that the backend gave with the device's flag: no name chosen.
    std::vector<Row> rows = {{"SetNameStep",
                              [this](RouteTest&) { Rename(Stored(PublicId()).profile.name, 1); },
                              [this](RouteTest&) { Rename("Ana Ruiz", 0); }, 0, 10}};
    // What the listings pay.
    const std::map<std::string, std::pair<int, int>> paid = {
        {"StageUpStep", {200, 0}}, {"TourPromotionPopUpStep", {150, 0}}, {"OutOfFuelStep", {0, 10}}};
    for (TutorialStepTrace& trace : TutorialStepTraces()) {
        const auto pays = paid.find(trace.step);
        const auto [soft, hard] = pays != paid.end() ? pays->second : std::pair{0, 0};
        rows.push_back({trace.step, std::move(trace.almost), std::move(trace.done), soft, hard});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        for (const Evidence& shortOf : {Evidence(), row.almost}) {
            if (shortOf) shortOf(*this);
            const std::string before = StoredText(PublicId());
            EXPECT_EQ(Complete(row.step), "409");
            EXPECT_EQ(StoredText(PublicId()), before) << "a refused claim changes nothing";
        }
        row.done(*this);
        const int softBefore = Balance(soft);
        const int hardBefore = Balance(hard);
        EXPECT_EQ(Complete(row.step), "ok");
        EXPECT_EQ(Complete(row.step), "ok") << "done already";
        EXPECT_EQ(Balance(soft), softBefore + row.soft);
        EXPECT_EQ(Balance(hard), hardBefore + row.hard);
        EXPECT_THAT(Stored(PublicId()).profile.ftue.completedSteps, testing::Contains(row.step));
    }
}

// The game completes the step as its first online race ends; the race server's report of it comes over
// another channel, and may come later.
TEST_F(TutorialStepRoutes, TheFirstOnlineRaceCountsBeforeItsReportLands) {
    const std::string step = "FirstOnlineMatchStep";
    EXPECT_EQ(Complete(step), "409") << "no race yet";
    const auto player = Server().FindPlayer(PublicId());
    player->record.matchCars[UniqueId::Generate().ToString()] = car;
    Server().Changed(*player);
    Step();
    EXPECT_EQ(Complete(step), "ok") << "a race that matchmaking made, whose report is due";
    EXPECT_THAT(Stored(PublicId()).profile.ftue.completedSteps, testing::Contains(step));
}

TEST_F(TutorialStepRoutes, AStepThatLeavesNoTraceIsTakenAsTheGameSaysIt) {
    EXPECT_EQ(Complete("SocialMediaStep"), "ok");
    EXPECT_THAT(Stored(PublicId()).profile.ftue.completedSteps, testing::Contains("SocialMediaStep"));
}

}  // namespace
}  // namespace velkor
