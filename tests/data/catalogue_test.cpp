#include "tests/data/catalogue.h"

namespace velkor {
namespace {

TEST_F(CatalogueTest, LoadsWithoutComplaint) {
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
    EXPECT_EQ(catalogue::Car("hatch")->config->tier, 0);
}

}  // namespace
}  // namespace velkor
