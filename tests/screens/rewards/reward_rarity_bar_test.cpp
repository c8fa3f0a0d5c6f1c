/*
 * Checks that the bar paints its image in the colour listed for a rarity, and in fully transparent
 * black for a rarity that the map lacks.
 */
#include "screens/rewards/reward_rarity_bar.h"

#include "engine/canvas/canvas.h"
#include "tests/ui/ui_test_base.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

class RewardRarityBarTest : public UITest {};

TEST_F(RewardRarityBarTest, TakesItsRarityColourAndIsClearForOneItHasNone) {
    UIRect& strip = theme::Block(Color::Hex(0x123456)).Build(Service<Canvas>().Root());
    RewardRarityBar& bar = strip.Owner().AddComponent<RewardRarityBar>();
    bar.image = strip.GetGraphic();
    bar.colorsMap = {{Rarity::Common, Color::Hex(0x9E9E9E)}, {Rarity::Epic, Color::Hex(0xB04DFF)}};
    bar.Setup(Rarity::Epic);
    EXPECT_EQ(bar.image->GetColor(), Color::Hex(0xB04DFF));
    // Set after Epic, so a bar that merely kept its last colour would fail.
    bar.Setup(Rarity::Legendary);
    EXPECT_EQ(bar.image->GetColor(), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace velkor
