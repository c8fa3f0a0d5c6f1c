#pragma once

#include "app/app.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/player/player_record.h"
#include "backend/storage/player_store.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/economy/gacha_data.h"
#include "data/economy/user_wallet.h"
#include "engine/canvas/canvas.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/navigation_steps.h"
#include "progression/ftue/tutorial_blocker.h"
#include "progression/ftue/tutorial_hand.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "progression/trophy_road/trophy_road_reward_view.h"
#include "screens/game/game_state.h"
#include "screens/garage/car_selection_controller.h"
#include "screens/garage/car_thumbnail_view.h"
#include "tests/app/whole_game_test_base.h"
#include "tests/screens/race/pupil.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

/// A new player's first launch, led by the hand and played by presses alone.
class FirstTimeFlow : public WholeGameTest {
public:
    using enum GameStateId;

    bool On(GameStateId screen) {
        return game().Screen() == screen && Client().UI().navigator->State().Active() &&
               !Client().UI().popUpManager->IsShowing();
    }
    bool Shows(const std::string& text, double limit = 10.0) {
        return RunUntil([&] { return ui().Shows(text); }, limit);
    }
    bool Hints(std::string_view key, double limit = 10.0) { return Shows(LocalizedText(key), limit); }
    /// Presses what the blocker's hole lets through, where the hand points.
    void PressTheHighlight() {
        ASSERT_TRUE(RunUntil([&] { return ui().IsVisible("Highlight"); }, 5.0)) << Situation();
        Run(0.5);
        ui().ClickAt(ui().Find("Highlight").WorldCenter());
        Run(0.5);
    }
    void TapThrough(GameStateId screen, std::string_view button) {
        ASSERT_TRUE(Reaches(screen));
        ASSERT_TRUE(RunUntil([&] {
            if (game().Screen() != screen) return true;
            if (ui().CanClick(button)) ui().Click(button);
            return false;
        })) << EnumName(screen);
    }

    /// From home after the tutorial races, as the hand leads: the first upgrade, the name, the first online
    /// race and the trophy road's first prize, which the hand then points at.
    void ToTheRoadsFirstPrize() {
        // The first upgrade: the engine, three stages, paid for by the first race.
        ASSERT_NO_FATAL_FAILURE(OpenTheModuleToUpgrade());
        for (int stage = 1; stage <= 3; ++stage) ASSERT_NO_FATAL_FAILURE(Upgrade());
        EXPECT_EQ(EngineLevel(), 3);
        ASSERT_TRUE(RunUntil([&] { return Finished("StageUpStep"); }, 10.0));
        // The coins that the step pays are named as they arrive.
        ASSERT_TRUE(Shows(LocalizedText("ftue.stage_up.module_upgrade.msg.2_paid",
                                        LocalizedText("car_parts.engine"), "200")));
        PressTheHighlight();
        ASSERT_TRUE(Reaches(Home));

        // So are the gems that the name earns, before they arrive.
        ASSERT_TRUE(Shows(LocalizedText("ftue.set_name.home.msg.1_paid", "10")));
        ui().Click("Continue");
        ASSERT_TRUE(RunUntil([&] { return ui().IsVisible("change_name.save"); }, 5.0));
        ui().Type("Mirabel");
        ui().Click("change_name.save");
        ASSERT_TRUE(RunUntil([&] { return Finished("SetNameStep"); }, 10.0));

        ASSERT_TRUE(Hints("ftue.first_online_match.home.msg.1"));
        PressTheHighlight();
        ASSERT_TRUE(Reaches(TourMap));
        ASSERT_TRUE(Hints("ftue.first_online_match.map.msg.1", 20.0));
        PressTheHighlight();
        PressTheHighlight();
        ASSERT_TRUE(Reaches(Matchmaking, 10.0)) << Situation();
        EXPECT_FALSE(ui().IsVisible("Back")) << "the first search cannot be left";
        ASSERT_TRUE(Reaches(Podium, LongestRaceSeconds));
        EXPECT_TRUE(Finished("FirstOnlineMatchStep"));
        ASSERT_TRUE(RunUntil([&] { return ui().CanClick("general.continue"); }));
        ui().Click("general.continue");
        TapThrough(Podium, "podium.claim");
        if (game().Screen() == Chest) TapThrough(Chest, "Tap area");
        if (game().Screen() == RewardsSummary) TapThrough(RewardsSummary, "Continue");

        // The race's trophies have reached the road's first prize, which the hand leads to.
        ASSERT_TRUE(Hints("ftue.trophy_road.home.msg.1", 30.0)) << Situation();
        PressTheHighlight();
        ASSERT_TRUE(Reaches(TrophyRoad));
        ASSERT_TRUE(Hints("ftue.trophy_road.reward.msg.1", 20.0)) << Situation();
    }
    /// From home, where the hint to level the car up shows, onto the car screen's level-up button.
    void ToTheLevelUpButton() {
        ASSERT_TRUE(Hints("ftue.car_level_up.home.msg.1")) << Situation();
        PressTheHighlightUntilLeaving(Home);
        ASSERT_TRUE(Reaches(Cars));
        PressTheHighlightUntilLeaving(Cars);
        ASSERT_TRUE(Reaches(CarUpgrade));
        ASSERT_TRUE(Hints("ftue.car_level_up.car_upgrade.msg.1")) << Situation();
    }

    /// Presses where the hints point until the screen changes, through any messages before the hand.
    void PressTheHighlightUntilLeaving(GameStateId screen) {
        ASSERT_TRUE(RunUntil(
            [&] {
                if (game().Screen() != screen) return true;
                if (ui().IsVisible("Highlight")) ui().ClickAt(ui().Find("Highlight").WorldCenter());
                Run(0.5);
                return false;
            },
            20.0))
            << Situation();
    }

    /// The middle of the roster's card of the car in use.
    Vector2 SelectedCarCard() {
        const World::Scope scope(world());
        auto* roster = dynamic_cast<AGameState*>(&Client().UI().navigator->PeekState(Cars));
        const auto selection = roster ? roster->FindController<CarSelectionController>() : nullptr;
        CarThumbnailView* card = selection ? selection->GetSelectedCarThumbnailView() : nullptr;
        return card ? card->GetRect().WorldCenter() : Vector2{};
    }

    /// Where the player is stuck, for a failure's message.
    std::string Situation() {
        std::string texts;
        for (const std::string& text : ui().Texts()) texts += text + " | ";
        return fmt::format("on {} with {}", EnumName(game().Screen()), texts);
    }

    int Blockers() {
        const World::Scope scope(world());
        int count = 0;
        for (UIRect* rect : Service<Canvas>().Root().ActiveChildren())
            count += rect->Owner().GetComponent<TutorialBlockerView>() != nullptr;
        return count;
    }

    bool Finished(std::string_view step) {
        return Client().Game().privateProfile &&
               Client().Game().privateProfile->ftueProfile.IsStepFinished(step);
    }
    std::vector<std::string> StoredSteps() {
        const auto stored = Backend().Backend().Store().FindByPublicId(Profile().publicId);
        return stored ? stored->record.profile.ftue.completedSteps : std::vector<std::string>{};
    }

    /// The blueprint that levels the active car up.
    UniqueId Blueprint() {
        const ConfigDatabase& database = *Client().Game().configDatabase;
        for (const auto& currency : database.Currencies()) {
            const auto car = currency->type == CurrencyType::Blueprint
                                 ? database.GetCarFromBlueprintID(currency->id)
                                 : nullptr;
            if (car && car->id == Profile().activeCarId) return currency->id;
        }
        return {};
    }
    /// What the server keeps of the player's currency and car.
    int StoredBalance(UniqueId currency) {
        const auto stored = Backend().Backend().Store().FindByPublicId(Profile().publicId);
        const int* amount = stored ? FindValue(stored->record.profile.wallet.currencies, currency) : nullptr;
        return amount ? *amount : 0;
    }
    int StoredCarLevel() {
        const auto stored = Backend().Backend().Store().FindByPublicId(Profile().publicId);
        if (!stored) return -1;
        for (const auto& car : stored->record.profile.cars)
            if (car.carId == Profile().activeCarId) return car.parts.at(CarPartIdentifier::master);
        return -1;
    }

    /// Drives the two tutorial races as a new player does, through the coach's tips, and goes on to home.
    /// Home may first offer something, which a new player closes, or buys with `buyTheOffer`.
    void PlayTheTutorial(bool buyTheOffer = false) {
        game().isSteering = false;
        Pupil pupil{ui()};
        bool bought = false;
        const auto atHome = [&] {
            if (bought) return game().Screen() == RewardsSummary;
            pupil.Play(game().PlayerCar());
            // The podium, then the chest that it gives and what the chest held.
            for (const char* button : {"general.continue", "podium.claim", "Tap area", "Continue"})
                if (ui().CanClick(button)) ui().Click(button);
            if (game().Screen() == Home && ui().CanClick(buyTheOffer ? "OfferPopUpBuy" : "Close")) {
                ui().Click(buyTheOffer ? "OfferPopUpBuy" : "Close");
                bought = buyTheOffer;
            }
            return !buyTheOffer && On(Home);
        };
        ASSERT_TRUE(RunUntil(atHome, 2 * LongestRaceSeconds)) << Situation();
        game().isSteering = true;
        EXPECT_TRUE(Finished("IntroStep"));
        EXPECT_TRUE(Finished("FirstRaceStep"));

        // The podium's chest was given by the backend and opened there: its upgrade kits are in the record.
        const auto stored = Backend().Backend().Store().FindByPublicId(Profile().publicId);
        ASSERT_TRUE(stored);
        EXPECT_THAT(stored->record.profile.pendingChests, testing::IsEmpty());
        const auto& tables = Client().Game().configDatabase->GetGachaRewards();
        const auto tutorial = std::ranges::find(tables, GachaType::Tutorial,
                                                [](const auto& entry) { return entry.second.type; });
        ASSERT_NE(tutorial, tables.end());
        for (const auto& roll : tutorial->second.rewards) {
            const GachaRewards::RewardSeed& seed = roll.front().reward;
            if (seed.type == RewardType::UpgradeKit)
                EXPECT_EQ(UserWallet::AmountIn(stored->record.profile.wallet.currencies, seed.id),
                          seed.minAmount);
        }
    }

    /// Follows the hand from home into the module upgrade screen of the module that it picks.
    void OpenTheModuleToUpgrade() {
        ASSERT_TRUE(Hints("ftue.stage_up.home.msg.1")) << Situation();
        PressTheHighlight();
        ASSERT_TRUE(Reaches(Cars));
        PressTheHighlight();
        ASSERT_TRUE(Reaches(CarUpgrade));
        ASSERT_TRUE(Hints("ftue.stage_up.car_upgrade.msg.1"));
        PressTheHighlight();
        PressTheHighlight();
        ASSERT_TRUE(Reaches(ModuleUpgrade)) << Situation();
    }
    /// Through the hint over the module, which lets the press reach the button below it.
    void Upgrade() {
        ASSERT_TRUE(RunUntil([&] { return ui().IsVisible("Upgrade"); }, 10.0)) << Situation();
        Run(0.5);
        ui().ClickAt(ui().Find("Upgrade").WorldCenter());
        Run(2.0);
    }
    int EngineLevel() { return Profile().ActiveCar()->GetCurrentAbsoluteLevel(CarPartIdentifier::engine); }

    /// Where the hand presses, once it has arrived there.
    std::optional<Vector2> HandPress() {
        const World::Scope scope(world());
        for (UIRect* rect : Service<Canvas>().Root().ActiveChildren()) {
            const auto* hand = rect->Owner().GetComponent<TutorialHandView>();
            if (hand && hand->Alpha() == 1.0f) return hand->_handRect->WorldPosition();
        }
        return std::nullopt;
    }

    /// Presses the first prize of the trophy road that can be collected; false when there is none.
    bool CollectAPrize() {
        const auto road = dynamic_cast<AGameState&>(Client().UI().navigator->State())
                              .FindController<TrophyRoadController>();
        if (!road || road->AnimationTimer() > 0.0f) return false;
        for (const auto& stop : road->GetView().Rewards()) {
            if (!stop->CanCollect()) continue;
            road->ForceScrollTo(stop->RectT());
            ui().Click(stop->RectT());
            return true;
        }
        return false;
    }

    /// One move of a player who does what a hint asks, and otherwise races on, or, with `levelUp`, goes to
    /// level the car up; false when there was none.
    bool PlayAMove(bool levelUp) {
        if (const auto press = HandPress()) {
            ui().ClickAt(*press);
            return true;
        }
        if (Blockers() > 0) {
            if (ui().CanClick("Continue")) {
                ui().Click("Continue");
            } else if (ui().IsVisible("Highlight")) {
                ui().ClickAt(ui().Find("Highlight").WorldCenter());  // a hint that any press closes
            }
            return true;
        }
        if (ui().IsVisible("top_bar.social_tip") && ui().CanClick("glyph/settings")) {
            ui().Click("glyph/settings");
            return true;
        }
        if (ui().IsVisible("general.tap_to_continue")) {  // a celebration, which a tap anywhere ends
            ui().ClickAt(ui().Find("general.tap_to_continue").WorldCenter());
            return true;
        }
        // A dry tank is filled with gems, as a player who would rather race than wait does.
        if (Profile().ActiveCar()->NeedsRefuelling()) {
            for (const char* button : {"Confirm", "Refuel"}) {
                if (!ui().CanClick(button)) continue;
                ui().Click(button);
                return true;
            }
        }
        const bool popUp = Client().UI().popUpManager->IsShowing();
        // A new car that the next tour offers is for later: this player races on in the car it has.
        for (const char* button :
             {"Close", "Ok", "general.continue", "podium.claim", "Tap area", "Continue", "new_car.later"}) {
            // The tour map's own panel has a cross too, which is not in the way.
            if (!ui().CanClick(button) || (!popUp && std::string_view(button) == "Close")) continue;
            ui().Click(button);
            return true;
        }
        const GameStateId screen = game().Screen();
        // The top bar tells of a prize on the trophy road, which this player goes to collect.
        if (screen == Home && ui().Shows(LocalizedText("top_bar.trophy_road.new_reward")) &&
            ui().CanClick("TopBarView.TrophyRoad")) {
            ui().Click("TopBarView.TrophyRoad");
            return true;
        }
        if (screen == TrophyRoad && CollectAPrize()) return true;
        if (levelUp) {
            // The car that can level up says so on its card, which opens it.
            if (screen == Cars && ui().IsVisible("car_card.level_up")) {
                ui().ClickAt(ui().Find("car_card.level_up").WorldCenter());
                return true;
            }
            const char* next = screen == Home         ? "bottom_bar.cars"
                               : screen == CarUpgrade ? "level_up.level_up"
                                                      : nullptr;
            if (next && ui().CanClick(next)) {
                ui().Click(next);
                return true;
            }
        }
        const char* next =
            screen == Home      ? "Play"
            : screen == TourMap ? "tour_map.play"
            : screen == Cars || screen == CarUpgrade || screen == ModuleUpgrade || screen == TrophyRoad
                ? "Back"
                : nullptr;
        if (!next || !ui().CanClick(next)) return false;
        ui().Click(next);
        return true;
    }
};

}  // namespace velkor
