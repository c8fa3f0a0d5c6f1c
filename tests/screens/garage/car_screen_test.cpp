/*
 * Tests the garage screens through staged profiles: a test sets balances and car levels, builds a
 * view model from them, and in some cases hands it to a view to see which objects are active.
 * Staging changes the profile that the models read, and a car fetched earlier shows the new levels
 * too. What gets staged is an absolute level; the level that the rules compare follows from it.
 */
#include "art/showroom/garage_car_visual_controller.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "screens/garage/customization_controller.h"
#include "screens/garage/module_selector_controller.h"
#include "screens/garage/module_upgrade_model.h"
#include "screens/garage/module_upgrade_view.h"
#include "tests/screens/garage/garage_test_base.h"

namespace velkor {
namespace {

using Offer = LevelUpModel::States;
using CarState = CarStateModel::States;

class CarScreen : public GarageTest {
protected:
    CarLevelUpViewModel ModelOf(std::string_view model) {
        return CarLevelUpViewController::BuildModel(game, Car(model));
    }

    /// Stages the car at the lowest absolute level of its own that makes it `level`.
    void StageCarLevel(const CarItem& car, int level) {
        // Climbs from 0, so the first match is the lowest. `car` has to be an item that shows the
        // staged change, since its level is read back after each staging.
        for (int absolute = 0; absolute <= car.GetMaxAbsoluteLevel(CarPartIdentifier::master); ++absolute) {
            StageCar(Profile(), car.GetUniqueId(), [&](CarItem& staged) {
                staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, absolute);
            });
            if (car.GetCurrentLevel(CarPartIdentifier::master) == level) return;
        }
        // `FAIL` returns only from this function; the calling test goes on with the car at its
        // highest absolute level.
        FAIL() << "no absolute level gives the car level " << level;
    }

    // The null camera setup that the customization controller is given; as a member it outlives a
    // controller made in a test body.
    NullGarageCameraSetupController garageCar;
};

TEST_F(CarScreen, TheOfferOfACarNotOwnedFollowsItsBlueprints) {
    // The tip counts what is missing, 20 - 16 = 4, with its own wording for one, and the bar is
    // the share held, 16 / 20 = 0.8. At 25 the count is past the price: the text still shows
    // 25/20, while the bar goes back to 0.
    struct Case {
        int held;
        Offer offer;
        CarState state;
        const char* amount;
        const char* tip;
        float bar;
    };
    // The rally takes 20 blueprints to unlock.
    for (const Case& c : {Case{16, Offer::GetBlueprints, CarState::Locked, "16/20",
                               "4 more blueprints to unlock this car.", 0.8f},
                          Case{19, Offer::GetBlueprints, CarState::Locked, "19/20",
                               "One more blueprint to unlock this car.", 0.95f},
                          Case{25, Offer::Unlock, CarState::ReadyToUnlock, "25/20", "", 0.0f}}) {
        SCOPED_TRACE(c.held);
        // With no coins the 25 blueprints still give `Unlock`, so the state does not depend on
        // affording the 500.
        SetBalance("coins", 0);
        SetBalance("blueprint_rally", c.held);
        const auto model = ModelOf("rally");
        EXPECT_EQ(model.levelUpModel.state, c.offer);
        EXPECT_EQ(model.carStateModel.state, c.state);
        EXPECT_EQ(model.levelUpModel.blueprintsAmountText, c.amount);
        if (c.offer == Offer::Unlock) {
            EXPECT_EQ(model.levelUpModel.softCost, 500);
        } else {
            EXPECT_EQ(model.levelUpModel.unlockTipText, c.tip);
        }
        EXPECT_FLOAT_EQ(model.levelUpModel.barFill, c.bar);
        EXPECT_FALSE(model.carAbilitiesModel.display);
    }
}

TEST_F(CarScreen, AMaxedCarOffersNothingAndTheActiveCarNeedsNoEquipButton) {
    const auto hatch = Car("hatch");
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master,
                                       hatch->GetMaxAbsoluteLevel(CarPartIdentifier::master));
    });
    const auto maxed = ModelOf("hatch");
    EXPECT_EQ(maxed.levelUpModel.state, Offer::MaxedOut);
    EXPECT_EQ(maxed.levelUpModel.blueprintsAmountText, "");
    // The hatch is the active car, so there is nothing to equip; the rally below is owned but not
    // active, and gets `Equip`.
    EXPECT_EQ(maxed.carStateModel.state, CarState::None);

    Own("rally");
    const auto other = ModelOf("rally");
    EXPECT_EQ(other.carStateModel.state, CarState::Equip);
    // A car just owned has its nitro, but neither EMP nor spikes.
    EXPECT_FALSE(other.carAbilitiesModel.abilityNitroLocked);
    EXPECT_TRUE(other.carAbilitiesModel.abilityEMPLocked);
    EXPECT_TRUE(other.carAbilitiesModel.abilitySpikesLocked);
}

TEST_F(CarScreen, TheSelectedTabNeverShowsItsMarkersAndAStageAtItsTopWaitsForBlueprints) {
    const auto hatch = Car("hatch");
    SetBalance("coins", 0);
    for (const auto& currency : game.configDatabase->Currencies()) {
        // With 1000 of every kit, a marker that is off cannot be put down to a lack of kits.
        if (currency->type == CurrencyType::UpgradeKit) StageCurrency(Profile(), currency->id, 1000);
    }
    const auto tabs = ModuleSelectorViewController::GenerateTabsData(game, *hatch, CarPartIdentifier::engine);
    ASSERT_EQ(tabs.size(), GetModulePartIdentifiers().size());
    EXPECT_TRUE(tabs[0].selected);
    EXPECT_TRUE(tabs[1].canTuneUp);  // kits are enough: soft currency is not asked
    const auto locked = Car("rally");
    ASSERT_FALSE(locked->Owned());
    for (const auto& tab :
         ModuleSelectorViewController::GenerateTabsData(game, *locked, CarPartIdentifier::engine))
        EXPECT_FALSE(tab.canTuneUp || tab.canLevelUp) << "a car not owned takes no upgrade";

    ModuleSelectorView& view = ShowView<ModuleSelectorView>();
    view.Setup({"Car", tabs});
    // The first tab is the selected one, whose marker the view hides; the second shows what its
    // model says.
    EXPECT_FALSE(view.GetModuleSelectorTabView(0).canTuneUpIndicator->IsActive());
    EXPECT_TRUE(view.GetModuleSelectorTabView(1).canTuneUpIndicator->IsActive());

    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        // One below `PartSublevels` is the last sublevel of the stage, where the next step is a
        // level-up and no longer a tune-up.
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::gearbox, CarPartBaseData::Item::PartSublevels - 1);
    });
    EXPECT_FALSE(ModuleSelectorViewController::CanTuneUp(game, *hatch, CarPartIdentifier::gearbox));
    view.GetModuleSelectorTabView(1).SetupActiveLevels(3);
    for (const auto& slot : view.GetModuleSelectorTabView(1).subLevelSlots) EXPECT_TRUE(slot.on->IsActive());
    // Slots light from the end of the list: one active level lights index 2 and leaves index 0
    // dark.
    view.GetModuleSelectorTabView(1).SetupActiveLevels(1);
    const auto& slots = view.GetModuleSelectorTabView(1).subLevelSlots;
    EXPECT_TRUE(slots[2].on->IsActive());
    EXPECT_FALSE(slots[0].on->IsActive());
    // The pip lit first is the one at the left, as the panel's bar fills: the row places the slots in the
    // order of its children.
    const auto place = [](const auto& slot) {
        // `on` sits inside its slot, so the slot's place in the row is the sibling index of the
        // parent.
        return UIRect::Of(*slot.on).ParentRect()->Owner().SiblingIndex();
    };
    EXPECT_LT(place(slots[2]), place(slots[1]));
    EXPECT_LT(place(slots[1]), place(slots[0]));
}

TEST_F(CarScreen, AModuleTabOffersALevelUpOnlyFromTheTopOfItsStageWithTheKitsThatItCosts) {
    const auto hatch = Car("hatch");
    constexpr auto part = CarPartIdentifier::engine;
    // Sublevels count from 0, so the top is one less than their number.
    constexpr int top = CarPartBaseData::Item::PartSublevels - 1;
    // Blueprints are plentiful, so that the sublevel and the kits decide.
    SetBalance("blueprint_hatch", 1000);
    struct Case {
        int subLevel;
        int kits;  ///< the engine's first level costs three
        bool canLevelUp;
    };
    // The last two cases differ only in kits, 1000 against 2, with three needed; the first two
    // hold kits in plenty but stand below the top.
    for (const auto [subLevel, kits, canLevelUp] :
         {Case{0, 1000, false}, Case{top - 1, 1000, false}, Case{top, 1000, true}, Case{top, 2, false}}) {
        SetBalance("kit_track_engine_common", kits);
        StageCar(Profile(), hatch->GetUniqueId(),
                 [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(part, subLevel); });
        EXPECT_EQ(ModuleSelectorViewController::CanLevelUp(game, *hatch, part), canLevelUp)
            << subLevel << " with " << kits << " kits";
    }
}

TEST_F(CarScreen, TheModulesPowersAddUpToTheCarsOnEveryScreenThatShowsThem) {
    // The car's level raises every module's stat, so a module's power counts the car level's share too.
    const auto hatch = Car("hatch");
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 2);
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::engine, 2);
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::brake, 1);
    });
    const CarPartsData& parts = game.configDatabase->GetCarPartsData();
    const int card = CarThumbnailViewModelFactory::CarItemToViewModel(game, *hatch).powerRating;
    // The staged levels must have changed the power; otherwise the sums below would also match if
    // they left the levels out.
    ASSERT_NE(card, parts.GetPower(hatch->BaseAttributes()));
    float tabs = 0.0f;
    for (const auto& tab :
         ModuleSelectorViewController::GenerateTabsData(game, *hatch, CarPartIdentifier::engine))
        tabs += tab.UIStatValue;
    // The comparison is exact, so the modules' shares must add up to the card's whole number with
    // nothing lost to rounding.
    EXPECT_EQ(tabs, static_cast<float>(card)) << "the module tabs against the car's card";
    for (const CarPartIdentifier part : GetModulePartIdentifiers()) {
        SCOPED_TRACE(EnumName(part));
        const auto panel = ModuleUpgradeViewModel::For(game, *hatch, part);
        EXPECT_EQ(panel.subLevelModel.moduleCurrentUIStats, static_cast<float>(panel.powerModel.powerValue));
        // The increment is compared only where a tune-up is the next step.
        if (panel.state == ModuleUpgradeViewState::TuneUp) {
            EXPECT_EQ(panel.subLevelModel.moduleIncrementUIStats,
                      static_cast<float>(panel.powerModel.powerIncrement));
        }
    }
}

TEST_F(CarScreen, AModuleAtTheTopOfItsStageIsLimitedOnlyWhileTheCarIsBelowTheNextStepsLevel) {
    const auto hatch = Car("hatch");
    constexpr auto part = CarPartIdentifier::engine;
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(part, CarPartBaseData::Item::PartSublevels - 1);
    });
    // Read after the staging, since the next step depends on the level that the engine stands at.
    const auto next = hatch->GetNextPartUpgrade(part);
    ASSERT_TRUE(next);
    // The loop stages `level - 1`, which must not fall below 0.
    ASSERT_GT(next->level, 0);
    using State = ModuleUpgradeViewState;
    for (const auto [level, state] :
         {std::pair{next->level - 1, State::TuneUpLimited}, std::pair{next->level, State::LevelUp}}) {
        // Only the car's level changes between the cases; the engine stays at the top of its
        // stage.
        StageCarLevel(*hatch, level);
        EXPECT_EQ(ModuleUpgradeViewModel::GetViewState(*hatch, part), state) << "car level " << level;
    }
}

TEST_F(CarScreen, AModuleSaysItsLevelUpIsReadyOnlyWhenThePressLevelsItUp) {
    // The engine's first level-up costs three kits beside its coins.
    const auto hatch = Car("hatch");
    constexpr auto part = CarPartIdentifier::engine;
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(part, CarPartBaseData::Item::PartSublevels - 1);
    });
    const auto next = hatch->GetNextPartUpgrade(part);
    ASSERT_TRUE(next);
    using State = ModuleUpgradeViewState;
    struct Case {
        int carLevel;
        int kits;
        State state;
        bool ready;  ///< the badge and the upgrade button, against the get-kits button
    };
    // One view serves the cases in turn, so `Setup` also has to switch off what an earlier case
    // lit, as with the tip between the third and the fourth.
    ModuleUpgradeView& view = ShowView<ModuleUpgradeView>();
    for (const auto [carLevel, kits, state, ready] :
         {Case{next->level, 0, State::LevelUp, false}, Case{next->level, 2, State::LevelUp, false},
          Case{next->level, 3, State::LevelUp, true},
          Case{next->level - 1, 3, State::TuneUpLimited, false}}) {
        SCOPED_TRACE(testing::Message() << "car level " << carLevel << " with " << kits << " kits");
        StageCarLevel(*hatch, carLevel);
        SetBalance("kit_track_engine_common", kits);
        const auto model = ModuleUpgradeViewModel::For(game, *hatch, part);
        ASSERT_EQ(model.state, state);
        view.Setup(model);
        EXPECT_EQ(view.levelUpTip->IsActive(), ready);
        EXPECT_EQ(view.actionButtonsView->upgradeBtn->IsActive(), ready);
        // The get-kits button takes the place of the upgrade button only in `LevelUp`: with 0 or 2
        // kits it shows, with 3 it gives way. In the `TuneUpLimited` case neither button shows.
        EXPECT_EQ(view.actionButtonsView->getUpgradeKitsBtn->IsActive(), state == State::LevelUp && !ready);
    }
}

TEST_F(CarScreen, TheLooksOfACarLeadWithNoneAndGroupPaintsByKind) {
    // No paint, but a decal: with nothing selected on the paint tab, the decals' empty item is not equipped.
    const auto hatch = Car("hatch");
    StageCar(Profile(), hatch->GetUniqueId(),
             [&](CarItem& staged) { staged.UpdateActiveCustomization(nullptr, CustomizationType::Paint); });
    // Looks of different kinds share one list; the type of `data` tells a decal from the rest.
    const auto decal = std::ranges::find_if(hatch->customizations, [](const CarCustomization& look) {
        return dynamic_cast<const DecalData*>(look.data.get()) != nullptr;
    });
    ASSERT_NE(decal, hatch->customizations.end());
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.UpdateActiveCustomization(decal->data, CustomizationType::Decal);
    });
    const auto screen =
        factory.CreateCustomizationController(CustomizationType::Paint, hatch->GetUniqueId(), garageCar);
    const auto model = screen->CreateViewModel();
    // Each list leads with the item for no look, recognised by its empty id.
    for (const auto* list : {&model.paints, &model.patterns, &model.decals}) {
        ASSERT_FALSE(list->empty());
        EXPECT_TRUE(list->front().id.IsEmpty());
    }
    // With the paint taken off, the empty item counts as both equipped and selected; among the
    // decals, the staged one is equipped instead.
    EXPECT_TRUE(model.paints.front().equipped);
    EXPECT_TRUE(model.paints.front().selected);
    EXPECT_FALSE(model.decals.front().equipped);
    // The empty item at the front is left out of the order: kinds stay together, and rarity never
    // falls within a kind.
    EXPECT_TRUE(
        std::is_sorted(model.paints.begin() + 1, model.paints.end(), [](const auto& a, const auto& b) {
            return a.paintType != b.paintType ? a.paintType < b.paintType : a.rarity < b.rarity;
        }));
    // Only the tab on show offers its selection, so the equipped button is what shows.
    screen->Present(false);
    EXPECT_TRUE(screen->GetView()._equippedButton->IsActive());
    EXPECT_FALSE(screen->GetView()._equipButton->IsActive());
}

TEST_F(CarScreen, APaintHeadingOfThePreviousCarGoesWhenTheNextHasNoPaintOfItsKind) {
    CustomizationView& view = ShowView<CustomizationView>();
    // Puts an equipped item without a paint first, as the screen's model does, then one paint per
    // kind, each with an id of its own.
    const auto paints = [](std::initializer_list<PaintType> kinds) {
        CustomizationViewModel model{.paints = {{.owned = true, .equipped = true, .selected = true}}};
        for (const PaintType kind : kinds)
            model.paints.push_back({.id = UniqueId::Generate(), .paintType = kind});
        return model;
    };
    const auto shown = [&] {
        std::vector<bool> headings;
        for (const auto& heading : view._paintSeparators) headings.push_back(heading->IsActive());
        return headings;
    };
    view.Setup(paints({PaintType::Metallic, PaintType::Matte, PaintType::Glossy}));
    EXPECT_THAT(shown(), testing::ElementsAre(true, true, true));
    // The same view is set up again without matte, whose heading is the middle one; the other two
    // must stay.
    view.Setup(paints({PaintType::Metallic, PaintType::Glossy}));
    EXPECT_THAT(shown(), testing::ElementsAre(true, false, true));
    // Headings belong to the paint tab, so changing to the decals hides all three.
    view.ChangeTab(CustomizationType::Decal, UniqueId::Empty);
    EXPECT_THAT(shown(), testing::ElementsAre(false, false, false));
}

TEST_F(CarScreen, ATuneUpThatTakesNoKitNamesNoneDrawsNoneAndOffersItsUpgrade) {
    // Takes the kit lines out of each engine step's price and leaves the other currencies in it.
    const auto hatch = Variant("hatch", [&](CarConfig& config) {
        for (UpgradeLevel& step : config.partUpgrades.at(CarPartIdentifier::engine).levels) {
            std::erase_if(step.buyInfoCurrency, [&](const GenericCurrency& line) {
                return game.configDatabase->Currencies().Get(line.id)->type == CurrencyType::UpgradeKit;
            });
        }
    });
    // The rest holds for a tune-up, so a car that starts in another state stops the test here.
    ASSERT_EQ(ModuleUpgradeViewModel::GetViewState(*hatch, CarPartIdentifier::engine),
              ModuleUpgradeViewState::TuneUp);
    const auto model = ModuleUpgradeViewModel::For(game, *hatch, CarPartIdentifier::engine);
    const ModuleActionButtonsViewModel& buttons = model.actionButtonsModel;
    EXPECT_EQ(buttons.upgradeKitName, "");
    // Here -1 stands for no kit being asked for; 0 would read as a real amount.
    EXPECT_EQ(buttons.upgradeKitsOwned, -1);
    EXPECT_EQ(buttons.upgradeKitsNecessary, -1);
    EXPECT_EQ(buttons.upgradeKitViewModel.rarityBgColor, "");
    EXPECT_EQ(buttons.upgradeKitViewModel.moduleIcon, "");

    ModuleUpgradeView& view = ShowView<ModuleUpgradeView>();
    view.Setup(model);
    EXPECT_TRUE(view.actionButtonsView->upgradeBtn->IsActive());
    EXPECT_FALSE(view.actionButtonsView->getUpgradeKitsBtn->IsActive());
    EXPECT_FALSE(view.actionButtonsView->upgradeKitContainer->IsActive()) << "no kits to count";
}

}  // namespace
}  // namespace velkor
