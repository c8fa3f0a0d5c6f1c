/*
 * Checks how a car in the player's inventory becomes a garage card, in two stages. A factory first
 * turns the game and one car into a view model of state flags, blueprint counts, best car and
 * picture, and a card view then draws that model in Setup. The tests stage balances, levels,
 * trophies or paint in the profile, build the model afterwards and compare it, the drawn card, or
 * both. Some overwrite fields of the model or the card's authored tables, to reach combinations
 * without staging a car for them.
 */
#include "art/pictures/catalogue_pictures.h"
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "screens/cars/car_maker_view.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "tests/screens/garage/garage_test_base.h"
#include "ui/localization/localization_manager.h"
#include "ui/theme/node.h"

namespace velkor {
namespace {

using State = CarThumbnailView::State;

class CarCard : public GarageTest {
protected:
    // The model is built from the game as it stands at the call and returned by value, so one
    // taken before a balance changes still describes the earlier moment. Staging therefore has to
    // come before this call.
    CarThumbnailView::ViewModel CardOf(std::string_view model) {
        return CarThumbnailViewModelFactory::CarItemToViewModel(game, *Car(model));
    }

    CarThumbnailView& ShownCard(const CarThumbnailView::ViewModel& model) {
        CarThumbnailView& card = ShowView<CarThumbnailView>();
        card.Setup(model);
        return card;
    }
};

TEST_F(CarCard, ACarNotOwnedIsReadyOnceItsBlueprintsAreHeldWhateverItsSoftPrice) {
    // Coins stay at 0 through both halves, so the move from NotOwned to ReadyForUnlock can come
    // from the blueprints alone: 19 of 20 is one short, 25 is past the price.
    SetBalance("coins", 0);
    SetBalance("blueprint_rally", 19);
    const auto short1 = CardOf("rally");
    EXPECT_EQ(short1.carState, State::NotOwned);
    EXPECT_EQ(ShownCard(short1).GetCardTransparency(), 0.5f);
    EXPECT_EQ(ShownCard(short1).cardFadeGroup->Alpha(), 0.5f);
    EXPECT_EQ(std::pair(short1.currentBlueprints, short1.nextLevelBlueprints), std::pair(19, 20));

    SetBalance("blueprint_rally", 25);
    const auto ready = CardOf("rally");
    EXPECT_EQ(ready.carState, State::ReadyForUnlock);
    EXPECT_EQ(ShownCard(ready).GetCardTransparency(), 1.0f);
    EXPECT_EQ(ShownCard(ready).cardFadeGroup->Alpha(), 1.0f);
    // short1 still says NotOwned although the wallet now holds 25, which lets both locked states
    // be compared with the owned hatch.
    EXPECT_FALSE(ShownCard(short1).carLevelLabel->Owner().IsActive()) << "a locked car has no level yet";
    EXPECT_FALSE(ShownCard(ready).carLevelLabel->Owner().IsActive());
    EXPECT_TRUE(ShownCard(CardOf("hatch")).carLevelLabel->Owner().IsActive());
}

TEST_F(CarCard, TheActiveCarIsSelectedBesideItsOtherFlagsAndOwnedCarsAreNeverUnlockable) {
    SetBalance("coins", 0);
    // 35 blueprints meet the 35 needed while coins are 0, so the level-up flag does not wait for
    // coins. The comparison below is exact: a further flag on the card would fail it.
    SetBalance("blueprint_hatch", 35);
    const auto active = CardOf("hatch");
    EXPECT_EQ(active.carState, State::Selected | State::CarLevelUpAvailable);
    EXPECT_TRUE(ShownCard(active).HasSelectedStateFlag());
    EXPECT_EQ(std::pair(active.currentBlueprints, active.nextLevelBlueprints), std::pair(35, 35));

    Own("rally");
    SetBalance("blueprint_rally", 100);
    // The mask looks at these two bits and leaves others free, so a level-up flag raised by the
    // 100 blueprints does not matter here.
    EXPECT_EQ(CardOf("rally").carState & (State::ReadyForUnlock | State::NotOwned), 0u);
}

TEST_F(CarCard, AMaxedCarHasNoBlueprintsToCountAndShowsItsLevelFromOne) {
    const auto hatch = Car("hatch");
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master,
                                       hatch->GetMaxAbsoluteLevel(CarPartIdentifier::master));
    });
    const auto maxed = CardOf("hatch");
    EXPECT_TRUE(maxed.Has(State::IsMaxed));
    // A pair of -1 marks that there is nothing left to count, as distinct from 0 blueprints held.
    EXPECT_EQ(std::pair(maxed.currentBlueprints, maxed.nextLevelBlueprints), std::pair(-1, -1));
    CarThumbnailView& card = ShownCard(maxed);
    EXPECT_FALSE(card.blueprintsView.root->IsActive());

    StageCar(Profile(), hatch->GetUniqueId(),
             [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 0); });
    // The same card is set up again, so Setup has to bring back the blueprint row it hid for the
    // maxed car. The stored level 0 reads as "Level 1" because levels count from zero and the
    // label from one.
    card.Setup(CardOf("hatch"));
    EXPECT_EQ(card.carLevelLabel->Text(), "Level 1");
    EXPECT_TRUE(card.blueprintsView.root->IsActive());
}

TEST_F(CarCard, TheBestCarIsTheOwnedOneWithTheMostTrophiesAndTheFirstInInventoryOnATie) {
    Own("coupe");
    // The coupe goes from 0 to 20 trophies, which only ties the hatch, and the hatch stays best.
    // One more makes 21 and the coupe takes over. The muscle's card is used to show that the best
    // car is found across the inventory and not from the card's own car.
    Stage(Profile(),
          [&](PlayerLedger player) { player.ApplyReward(EloReward{20, Car("coupe")->GetUniqueId()}); });
    EXPECT_EQ(CardOf("muscle").maxCurrentTrophiesCarId, Car("hatch")->GetUniqueId());

    Stage(Profile(),
          [&](PlayerLedger player) { player.ApplyReward(EloReward{1, Car("coupe")->GetUniqueId()}); });
    const auto card = CardOf("muscle");
    EXPECT_EQ(card.maxCurrentTrophiesCarId, Car("coupe")->GetUniqueId());
    EXPECT_EQ(card.maxCurrentTrophies, 21);
    EXPECT_EQ(card.maxCurrentTrophiesCarThumbnail, "cars/coupe");
}

// A card in every state at once still reads: its first two states, each badge within the card.
TEST_F(CarCard, ACardShowsItsFirstTwoStatesAsBadgesWithinItsWidth) {
    auto model = CardOf("hatch");
    // Four flags compete for two places. Selected and NoFuel win them, so the level-up and maxed
    // badges must stay hidden.
    model.carState = State::Selected | State::NoFuel | State::CarLevelUpAvailable | State::IsMaxed;
    CarThumbnailView& card = ShownCard(model);
    Step(2);
    const float right = card.GetRect().WorldCorners()[2].x;
    std::vector<size_t> shown;
    for (size_t i = 0; i < card.stateBadges.size(); ++i) {
        // Hidden badges are skipped, so the width check applies to what the player sees. The
        // collected indices then verify both which badges are shown and how many.
        if (!card.stateBadges[i]->IsActive()) continue;
        shown.push_back(i);
        EXPECT_LE(UIRect::Of(*card.stateBadges[i]).WorldCorners()[2].x, right) << "badge " << i;
    }
    EXPECT_EQ(shown, (std::vector<size_t>{0, 2})) << "selected and out of fuel, in that order";
}

// A car painted in the garage keeps its paint on every card that shows it, as on the track.
TEST_F(CarCard, TheCardShowsTheCarInTheLooksThePlayerGaveIt) {
    const auto hatch = Car("hatch");
    const std::string before = CardOf("hatch").carThumbnail;
    const auto& paints = game.configDatabase->Paints();
    // Takes the first paint that differs from the one the hatch wears, whatever its colour. The
    // assertion after it must hold before the iterator is dereferenced.
    const auto blue =
        std::ranges::find_if(paints, [&](const auto& paint) { return paint != hatch->activePaint; });
    ASSERT_NE(blue, paints.end());
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) { staged.activePaint = *blue; });
    const auto dressed = CardOf("hatch");
    EXPECT_NE(dressed.carThumbnail, before) << "the picture follows the paint";
    EXPECT_NE(dressed.carThumbnail, hatch->Data()->icon) << "not the catalogue's plain car";
    // hatch was fetched before the repaint but is read here after it, so the expected picture is
    // the one for the new paint.
    EXPECT_EQ(dressed.carThumbnail, CarPicture(*hatch));
    EXPECT_EQ(dressed.maxCurrentTrophiesCarThumbnail, CarPicture(*hatch)) << "the best car, dressed too";
    EXPECT_EQ(ShownCard(dressed).carIcon->SpriteName(), CarPicture(*hatch));
}

// Five modules at their cap make a car's power four digits, written as the coins beside it are.
TEST_F(CarCard, APowerOfFourDigitsIsGroupedAsEveryOtherAmountOfTheLanguage) {
    for (const auto [language, shown] : {std::pair{"en", "1,284"}, {"es", "1.284"}}) {
        // The language is started before the card and the panel are built, so both write their
        // numbers by its rules.
        LocalizationManager::Start(language);
        auto card = CardOf("hatch");
        // Set straight on the model: the test is about how 1284 is written, so no car has to be
        // upgraded to reach it.
        card.powerRating = 1284;
        EXPECT_EQ(ShownCard(card).powerRatingLabel->Text(), shown) << language << ", the car's card";
        CarMakerView& panel = theme::Spawn(Service<Canvas>().Root(), BuildCarMakerView);
        panel.Setup({.carOwned = true, .carPower = 1284});
        EXPECT_EQ(panel.carPower->Text(), shown) << language << ", the car's panel";
    }
}

TEST_F(CarCard, TheRimTakesTheColourOfTheFirstAuthoredStateThatMatchesOrWhite) {
    CarThumbnailView& card = ShownCard(CardOf("hatch"));
    card.cardBackgroundColorPerState = {{State::CarLevelUpAvailable, Color::Hex(0x00FF00)},
                                        {State::NoFuel, Color::Hex(0xFF0000)}};
    // Both entries match this mask. Green wins because its entry stands first in the table; the
    // order of the flags in the argument has no effect.
    EXPECT_EQ(card.GetColorForState(State::NoFuel | State::CarLevelUpAvailable), Color::Hex(0x00FF00));
    EXPECT_EQ(card.GetColorForState(State::Selected), Color::White);
}

TEST_F(CarCard, ObjectsFollowTheStatesTheyWereAuthoredFor) {
    CarThumbnailView& card = ShownCard(CardOf("hatch"));
    SceneObject& whileNoFuel = SceneObject::Create("NoFuel");
    SceneObject& unlessNoFuel = SceneObject::Create("Fuelled");
    // The last value says whether the object is shown while the state is present (true) or while
    // it is absent (false). The table is filled before Setup, which applies it.
    card.sceneObjectsPerStates = {{whileNoFuel, State::NoFuel, true}, {unlessNoFuel, State::NoFuel, false}};
    auto model = CardOf("hatch");
    model.carState |= State::NoFuel;
    card.Setup(model);
    EXPECT_TRUE(whileNoFuel.IsActive());
    EXPECT_FALSE(unlessNoFuel.IsActive());
}

TEST_F(CarCard, APressReportsTheWholeModelToTheOneListener) {
    CarThumbnailView& card = ShownCard(CardOf("rally"));
    std::vector<UniqueId> first, second;
    card.SetClickListener([&](const CarThumbnailView::ViewModel& model) { first.push_back(model.carId); });
    // The second listener replaces the first instead of joining it, so the press adds nothing to
    // first.
    card.SetClickListener([&](const CarThumbnailView::ViewModel& model) { second.push_back(model.carId); });
    card.ThumbnailPressed();
    EXPECT_TRUE(first.empty());
    EXPECT_THAT(second, testing::ElementsAre(Car("rally")->GetUniqueId()));
}

}  // namespace
}  // namespace velkor
