/*
 * Rolls two pictures past a window and checks where they stand while rolling, after a reset and
 * once the rival has been shown. The fixture spawns the roller alone on the canvas, and positions
 * are compared with the places it had at the start.
 */
#include "screens/matchmaking/opponent_roller.h"

#include "data/config_database.h"
#include "data/match/player_deck.h"
#include "engine/canvas/canvas.h"
#include "tests/ui/ui_test_base.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

class OpponentRollerTest : public UITest {
protected:
    OpponentRollerTest() {
        frameSeconds = 0.05;  // 15 units of roll a frame, against pictures 128 high
        Step();
    }

    std::vector<Vector2> Slots() const { return {roller.rect1->Position(), roller.rect2->Position()}; }

    const std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    OpponentRoller& roller = theme::Spawn(Service<Canvas>().Root(), BuildOpponentRoller);
};

TEST_F(OpponentRollerTest, RollsThroughThePicturesUntilTheRivalComesRoundAndThenRests) {
    // Read before anything moves, as the later bounds and the reset are measured against this
    // starting place.
    const Vector2 top = roller.rect2->Position();
    // The second argument counts from zero, so 1 gives the label "2" and the second colour.
    roller.Setup(database->ProfileImages(), 1);
    EXPECT_EQ(roller.placeLbl->Text(), "2");
    EXPECT_EQ(roller.placeBg->GetColor(), roller.placeColors[1]);
    Run(2.0);  // each picture has gone round more than twice, and always back to the top
    for (const Vector2 slot : Slots()) {
        // The lower bound is excluded and the upper one included: a picture that reaches the
        // bottom is already back at the top. Two seconds are 40 frames of 15 units, 600 in all,
        // against 256 for a round of two pictures.
        EXPECT_GT(slot.y, -top.y);
        EXPECT_LE(slot.y, top.y);
    }

    MatchProfile::Deck deck;
    deck.car.id = database->Cars()[0]->id;
    roller.FinishRoll("icons/trophy", "Mira", database->Flags()[0]->sprite, PlayerDeck(deck, *database));
    EXPECT_FALSE(roller.IsRolling());
    Step();
    // The finish has only begun by now. If the reset left it running, the car group would appear
    // during the second that follows.
    roller.Reset();  // stops the finish, and puts both back
    Run(1.0);
    EXPECT_FALSE(roller.carGroup->IsActive());
    EXPECT_THAT(Slots(), testing::ElementsAre(Vector2{top.x, 0.0f}, top));

    roller.StartRolling();
    // Six frames move the pictures by 90 units, so the finish begins with both of them between
    // their places.
    Run(0.3);
    roller.FinishRoll("icons/trophy", "Mira", database->Flags()[0]->sprite, PlayerDeck(deck, *database));
    ASSERT_TRUE(RunUntil([&] { return roller.carGroup->IsActive(); }, 2.0));
    const bool firstShows = roller.img1->SpriteName() == "icons/trophy";
    // Either picture may be the one that brings the rival, but exactly one of them must, and it
    // has to rest at height zero.
    EXPECT_NE(firstShows, roller.img2->SpriteName() == "icons/trophy");
    EXPECT_EQ((firstShows ? roller.rect1 : roller.rect2)->Position(), (Vector2{top.x, 0.0f}));
    EXPECT_EQ(roller.nameLbl->Text(), "Mira");
    EXPECT_EQ(roller.carImg->SpriteName(), database->Cars()[0]->icon);
    EXPECT_EQ(roller.carLevelLbl->Text(), "Level 1.0");
    EXPECT_TRUE(roller.flagImg->Owner().IsActive());
    const std::vector<Vector2> rest = Slots();
    Run(1.0);
    EXPECT_EQ(Slots(), rest);
}

}  // namespace
}  // namespace velkor
