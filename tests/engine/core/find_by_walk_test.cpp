#include "engine/core/find_by_walk.h"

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
}

}  // namespace
}  // namespace velkor
