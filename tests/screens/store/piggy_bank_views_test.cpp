/*
 * Each test builds one piggy bank view under a bare root, feeds it a hand-made model through
 * Setup, and reads back its labels, colours and active flags. A view is set up more than once in
 * the same test, so what an earlier model switched on has to be switched off by the next. The
 * countdown test also replaces the wall clock's source, so that it can pass a reset date without
 * waiting.
 */
#include <cmath>

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/text/label.h"
#include "engine/core/wall_clock.h"
#include "foundation/text/localizer.h"
#include "screens/store/piggy_bank_bar_view.h"
#include "screens/store/piggy_bank_generic_view.h"
#include "screens/store/piggy_bank_level_view.h"
#include "screens/store/store_tiles.h"
#include "tests/screens/screen_test_base.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

class PiggyBankViews : public ScreenTest {
protected:
    // T is deduced from the builder's parameter: Spawned(BuildPiggyBankBarView) yields the view
    // type that this builder fills, with no type named at the call.
    template <class T>
    T& Spawned(void (*build)(T&)) {
        return theme::Spawn(root, build);
    }

    UIRect& root = SceneObject::Create("Root").AddComponent<UIRect>();
};

TEST_F(PiggyBankViews, TheBarShowsHowFarTheBankIsFromOpeningAndFromFull) {
    auto& bar = Spawned(BuildPiggyBankBarView);
    struct Case {
        int fill;
        bool requirement, balloon, complete;
        std::string missing;
    };
    // With 150 needed to open, a fill of 100 lacks 50 and shows the requirement; 150 is exactly
    // enough and brings the balloon; 300 is full and brings the completed look. The three states
    // exclude each other.
    for (const auto& [fill, requirement, balloon, complete, missing] :
         {Case{100, true, false, false, "+50"}, Case{150, false, true, false, "+0"},
          Case{300, false, false, true, ""}}) {
        // The rewards multiply before they divide, since these are integers: 1000 * 100 / 300
        // gives 333, while 100 / 300 first would give 0.
        bar.Setup({.XpCurrent = fill,
                   .XpMinToOpen = 150,
                   .XpTotal = 300,
                   .RewardSoft = 1000 * fill / 300,
                   .RewardHard = 20 * fill / 300,
                   .MaxRewardHard = 20,
                   .MaxRewardSoft = 1000});
        EXPECT_EQ(bar.gameObjectTrophiesRequirement->IsActive(), requirement) << fill;
        EXPECT_EQ(bar.gameObjectRewardsBalloon->IsActive(), balloon) << fill;
        EXPECT_EQ(bar.gameObjectsComplete.at(0)->IsActive(), complete) << fill;
        EXPECT_EQ(bar.imageFillLeft->GetColor() == bar.colorNotFilledToOpen, requirement) << fill;
        if (!missing.empty()) EXPECT_EQ(bar.textTrophiesRequirement->Text(), missing) << fill;
    }
    // Half of the total, 150 of 300, puts the slider at 0.5. The maximum of 1000 is the value here
    // that is long enough to show the thousands separator.
    bar.Setup({.XpCurrent = 150, .XpTotal = 300, .RewardSoft = 500, .RewardHard = 10, .MaxRewardSoft = 1000});
    EXPECT_FLOAT_EQ(bar.doubleSlider->NormalizedValue(), 0.5f);
    EXPECT_EQ(bar.textRewardSoft->Text(), "500");
    EXPECT_EQ(bar.textRewardHard->Text(), "10");
    EXPECT_EQ(bar.textMaxRewardSoft->Text(), "1,000");
}

TEST_F(PiggyBankViews, TheStoreTileOffersItsPriceOnlyOnceTheBankCanBeBroken) {
    auto& tile = Spawned(BuildPiggyBankPackItem);
    // Looks the label up at each call, so it reads what the latest Setup wrote.
    const auto buttonText = [&] { return tile.buyButton->Owner().GetComponentInChildren<Label>()->Text(); };
    // The action colour is for a button that does what the screen is for: here, to buy.
    const auto inAction = [&] {
        const Color face = tile.buyButton->Owner().GetComponent<UIShape>()->GetColor();
        const Color action = theme::Colors::Action;
        // Adds up the differences of red, green and blue and leaves alpha out. A face 0.05 off in
        // each channel sums to 0.15 and counts as the action colour; one 0.2 off in each sums to
        // 0.6 and does not.
        return std::abs(face.r - action.r) + std::abs(face.g - action.g) + std::abs(face.b - action.b) < 0.3f;
    };
    StoreModel::PiggyBank model;
    model.Price = "$1.99";
    model.PiggyBankModel = {.XpCurrent = 100, .XpMinToOpen = 150, .XpTotal = 300, .Collectable = false};
    tile.Setup(model, nullptr, nullptr);
    EXPECT_EQ(buttonText(), LocalizedText(PiggyBankPackItem::NotFullYetKey)) << "a price that buys nothing";
    EXPECT_FALSE(inAction()) << "a bank that cannot be broken yet offers nothing to buy";
    // The fill passes the 150 needed to open and the flag follows it, so the model stays
    // consistent. The same tile is set up again, which shows that it drops the earlier text and
    // colour.
    model.PiggyBankModel.XpCurrent = 200;
    model.PiggyBankModel.Collectable = true;
    tile.Setup(model, nullptr, nullptr);
    EXPECT_EQ(buttonText(), "$1.99");
    EXPECT_TRUE(inAction());
}

TEST_F(PiggyBankViews, EachTierHasItsLetterAndATierWithoutALookTakesTheFirst) {
    // The last two pairs lie past both ends of the tiers, and fall back to the letter of tier 0.
    const std::vector<std::pair<int, std::string_view>> letters{{0, "E"},  {1, "D"},   {4, "A"},  {5, "S"},
                                                                {6, "S+"}, {8, "SS+"}, {9, "SX"}, {10, "X"},
                                                                {11, "E"}, {-1, "E"}};
    for (const auto& [level, letter] : letters)
        EXPECT_EQ(PiggyBankLevelView::ConvertLevelToRankString(level), letter) << level;

    auto& badge = Spawned(BuildPiggyBankLevelView);
    badge.Setup("avatar_1", 3);
    EXPECT_EQ(badge.textRank->Text(), "B");
    // A level is not an index into levelsSettings: level 3 has its look at index 2, while level 2
    // has none and takes the front entry.
    EXPECT_EQ(badge.imageHeader->GetColor(), badge.levelsSettings.at(2).colorHeader);
    EXPECT_TRUE(badge.bgPattern2->IsActive());
    EXPECT_FALSE(badge.bgPattern1->IsActive());
    badge.Setup("avatar_1", 2);
    EXPECT_EQ(badge.imageHeader->GetColor(), badge.levelsSettings.front().colorHeader);
    EXPECT_TRUE(badge.bgPattern1->IsActive());
}

// Bare labels and areas stand in for a laid-out block. They fill the six fields that the test
// below reads.
void BuildGenericBlock(PiggyBankGenericView& view) {
    using namespace theme;
    Compose(view,
            Column(Gap::Small, Caption().Into(view.endsIn), Caption().Into(view.textPriceIAP),
                   Caption().Into(view.textFillPiggyBank), Area().Into(view.gameObjectIAP),
                   Area().Into(view.gameObjectFillPiggyBank), Area().Into(view.gameObjectAlertLastChance)));
}

TEST_F(PiggyBankViews, TheBlockOffersThePriceOnceOpenAndCountsDownOnlyOutsideTheLastChance) {
    DateTime now{2026, 5, 1};
    // The source captures `now` by reference, so assigning to it later moves the clock.
    Service<WallClock>().SetSource([&now] { return now; });
    auto& block = Spawned(BuildGenericBlock);
    const PiggyBankModel full{.XpCurrent = 300,
                              .XpMinToOpen = 150,
                              .XpTotal = 300,
                              .Collectable = true,
                              .Price = "$2.99",
                              .ScheduledResetDate = now.AddSeconds(90)};
    block.Setup(full);
    EXPECT_TRUE(block.gameObjectIAP->IsActive());
    EXPECT_FALSE(block.gameObjectFillPiggyBank->IsActive());
    EXPECT_EQ(block.textPriceIAP->Text(), "$2.99");
    EXPECT_TRUE(block.endsIn->Owner().IsActive());
    // One second past the reset date, 91 against 90. No Setup follows, so the frame that Step runs
    // has to hide the countdown.
    now = now.AddSeconds(91);
    Step();
    EXPECT_FALSE(block.endsIn->Owner().IsActive());

    auto lastChance = full;
    lastChance.ShowLastChance = true;
    // Dated from the moved clock, so the reset is ahead again: the countdown is hidden because of
    // the last chance and not because its time has run out.
    lastChance.ScheduledResetDate = now.AddSeconds(90);
    block.Setup(lastChance);
    EXPECT_TRUE(block.gameObjectAlertLastChance->IsActive());
    EXPECT_FALSE(block.endsIn->Owner().IsActive());

    // Collectable is left out and 20 is short of 150, so the block turns from its price back to
    // the request to fill the bank.
    block.Setup({.XpCurrent = 20, .XpMinToOpen = 150, .XpTotal = 300});
    EXPECT_FALSE(block.gameObjectIAP->IsActive());
    EXPECT_TRUE(block.gameObjectFillPiggyBank->IsActive());
    EXPECT_EQ(block.textFillPiggyBank->Text(), LocalizedText("piggy_bank.fill_pig_to_collect"));
}

}  // namespace
}  // namespace velkor
