#include "data/cars/car_item.h"
#include "data/race/tour_data.h"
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
    using Evidence = std::function<void(TutorialStepRoutes&)>;
    const auto onCar = [](auto change) {
        return [change](TutorialStepRoutes& test) { test.ChangeCar(test.car, change); };
    };
    const auto trophies = [](int amount) {
        return [amount](TutorialStepRoutes& test) {
            test.Change([&](PlayerLedger player) {
                player.ApplyReward(EloReward{amount, player.record.activeCarId});
            });
        };
    };
    const auto& tours = catalogue.Tours();
    ASSERT_GE(tours.Count(), 2u);
    const int nextTour = tours[size_t{1}]->config->minTrophiesToEnter;
    int firstPrize = std::numeric_limits<int>::max();
    for (const auto& prize : catalogue.TrophyRoadRewards())
        firstPrize = std::min(firstPrize, prize->config->trophies);
    ASSERT_GT(firstPrize, 0);
    ASSERT_LT(firstPrize, nextTour);

    struct Row {
        std::string_view step;
        Evidence almost;  ///< short of the step: still refused
        Evidence done;
        int soft = 0;
        int hard = 0;
    };
    // In this order, each row's evidence short of the next.
    const std::vector<Row> rows = {
        // The first sign-in sends the name that the backend gave with the device's flag: no name chosen.
        {"SetNameStep",
         [](TutorialStepRoutes& test) { test.Rename(test.Stored(test.PublicId()).profile.name, 1); },
         [](TutorialStepRoutes& test) { test.Rename("Ana Ruiz", 0); }, 0, 10},
        {"StageUpStep", onCar([](CarItem& car) {
             car.SetCurrentAbsoluteLevel(CarPartIdentifier::engine,
                                         CarPartBaseData::Item::StageUpAbsoluteLevel - 1);
         }),
         onCar([](CarItem& car) {
             car.SetCurrentAbsoluteLevel(CarPartIdentifier::engine,
                                         CarPartBaseData::Item::StageUpAbsoluteLevel);
         }),
         200, 0},
        {"FirstOnlineMatchStep", nullptr,
         [](TutorialStepRoutes& test) {
             test.Change([](PlayerLedger player) {
                 player.record.recentMatches.push_back({.matchId = UniqueId::Generate()});
             });
         }},
        {"GlobalTrophyRoadStep", nullptr, trophies(firstPrize)},
        {"TourPromotionPopUpStep", trophies(nextTour - firstPrize - 1), trophies(1), 150, 0},
        {"CarLevelUpStep", nullptr,
         onCar([](CarItem& car) { car.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 1); })},
        {"SpikesStep", nullptr,
         onCar([](CarItem& car) { car.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 2); })},
        {"OutOfFuelStep", nullptr, onCar([](CarItem& car) { car.DecrementService(car.CurrentService()); }), 0,
         10},
    };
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
