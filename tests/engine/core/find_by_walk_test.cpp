#include "engine/core/find_by_walk.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ordered_map.h"

namespace velkor {
namespace {

// The walk must find what the hash finds, also once entries have come and gone, and nothing where the hash
// finds nothing.
TEST(FindByWalkTest, FindsWhatTheHashFinds) {
    OrderedMap<std::int16_t, int> cars;
    for (const std::int16_t id : {7, 3, 12, -1, 0, 250}) cars[id] = id * 10;
    cars.erase(12);
    cars.erase(7);
    cars[7] = 71;
    cars[12] = 121;

    for (const std::int16_t id : {7, 3, 12, -1, 0, 250, 5, 13, -2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FindValueByWalk(cars, id), FindValue(cars, id));
        EXPECT_EQ(FindValueByWalk(std::as_const(cars), id), FindValue(std::as_const(cars), id));
    }
    *FindValueByWalk(cars, std::int16_t{3}) = 33;
    EXPECT_EQ(cars.at(3), 33);

    const OrderedMap<std::int16_t, int> none;
    EXPECT_EQ(FindValueByWalk(none, std::int16_t{0}), nullptr);
    EXPECT_EQ(WalkBeside(none).Find(std::int16_t{0}), nullptr);
}

// Keys in the map's own order are found one after another; keys out of order, repeated or missing are
// found as the hash finds them, and the walk goes on from the last one found in place.
TEST(FindByWalkTest, AWalkBesideFindsWhatTheHashFindsInAnyOrder) {
    OrderedMap<std::int16_t, int> cars;
    for (const std::int16_t id : {7, 3, 12, -1, 0, 250}) cars[id] = id * 10;
    const std::vector<std::vector<std::int16_t>> walks = {
        {7, 3, 12, -1, 0, 250},    // the map's order
        {7, 12, 3, -1, 250, 0},    // two pairs swapped
        {3, 3, 7, 5, 12, -1, -1},  // repeated and missing keys
        {250, 0, -1, 12, 3, 7},    // backwards
    };
    for (const std::vector<std::int16_t>& walk : walks) {
        WalkBeside beside(cars);
        WalkBeside besideConst(std::as_const(cars));
        for (const std::int16_t id : walk) {
            SCOPED_TRACE(id);
            EXPECT_EQ(beside.Find(id), FindValue(cars, id));
            EXPECT_EQ(besideConst.Find(id), FindValue(std::as_const(cars), id));
        }
    }
}

}  // namespace
}  // namespace velkor
