#include <stdexcept>

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/core/task.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "progression/ftue/tutorial_blocker.h"
#include "progression/ftue/tutorial_hand.h"
#include "progression/tour_map/tour_map_controller.h"
#include "progression/tour_promotion/tour_promotion_pop_up.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/refuel_pop_up.h"
#include "screens/home/top_bar_controller.h"
#include "ui/framework/ftue_highlight_area.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// s for a hint to settle: the message's entrance and the hand's flight.
constexpr double HintSeconds = TutorialHandView::FlightSeconds + 0.8;

/// What a picture keeps alive: the blocker, the hand that points with it and the popup under them.
struct Gadgets {
    std::shared_ptr<IViewController> blocker;
    std::shared_ptr<ITutorialHandController> hand;
    std::shared_ptr<IViewController> popUp;
    Task<> waiting;
};

using MakeBlocker = std::function<std::shared_ptr<ITutorialBlockerController>(
    AGameState& state, Gadgets& gadgets, ITutorialHandController& hand)>;

/// The state, and then, once it is up and `settled`, the blocker that `make` puts over it.
std::shared_ptr<void> OnState(GameContext& game, UIContext& ui, GameStateId id,
                              std::function<bool(AGameState&)> settled, MakeBlocker make) {
    auto gadgets = std::make_shared<Gadgets>();
    gadgets->hand = game.factory->CreateTutorialHand();
    auto& state = dynamic_cast<AGameState&>(ui.navigator->PushState(id, nullptr, true));
    gadgets->waiting = [](AGameState& shown, Gadgets& held, auto settled, auto make) -> Task<> {
        co_await Until([&] { return shown.Active() && (!settled || settled(shown)); });
        held.blocker = std::dynamic_pointer_cast<IViewController>(make(shown, held, *held.hand));
        held.blocker->Present(false);
    }(state, *gadgets, std::move(settled), std::move(make));
    return gadgets;
}

std::shared_ptr<void> OnHome(GameContext& game, UIContext& ui, MakeBlocker make) {
    return OnState(game, ui, GameStateId::Home, nullptr, std::move(make));
}

std::shared_ptr<void> Present(std::shared_ptr<ITutorialBlockerController> blocker) {
    auto gadgets = std::make_shared<Gadgets>();
    gadgets->blocker = std::dynamic_pointer_cast<IViewController>(blocker);
    gadgets->blocker->Present(false);
    return gadgets;
}

/// As home promotes it: the tour that the active car's trophies have reached.
std::shared_ptr<IViewController> TourPromotion(const ViewControllerFactory& factory) {
    const PrivateProfile& profile = *factory.Game().privateProfile;
    const auto tour = profile.GetActiveCarTour();
    if (!tour) throw std::logic_error("The sample player's car has no tour to be promoted to");
    return factory.CreateTourPromotionPopUpController(profile.activeCarId, tour->id);
}

/// What the first race of the tour won: the road's hint comes once that race is behind the player.
constexpr int FirstRaceTrophies = 30;
/// Of a newcomer a few races on, whose tank the races have emptied.
constexpr int FewRacesTrophies = 60;

/// The tutorial's hints come to a new player, so their pictures show one rather than the sample veteran.
std::function<void(PlayerLedger)> NewcomerWith(int trophies) {
    return [trophies](PlayerLedger player) { Newcomer(player, trophies); };
}

/// A newcomer whose car has just reached the second tour, which the promotion's hint explains.
void AtTheSecondTour(PlayerLedger player) {
    const auto& tours = player.catalogue.Tours();
    Newcomer(player, tours.Count() > 1 ? tours[size_t{1}]->config->unlockTrophies : 0);
}

void RunDryAfterAFewRaces(PlayerLedger player) {
    Newcomer(player, FewRacesTrophies);
    EmptyTank(player);
}

UIRect& CarsButton(AGameState& home) {
    return home.FindController<BottomBarController>()->CarsButton().GetRect();
}

/// Home with the coach's hand on the cars button, its pages given by their keys, the press let through.
auto OnCarsButton(std::vector<std::string> pageKeys, std::string continueKey) {
    return [pageKeys = std::move(pageKeys), continueKey = std::move(continueKey)](GameContext& game,
                                                                                  UIContext& ui) {
        return OnHome(
            game, ui,
            [&game, pageKeys, continueKey](AGameState& home, Gadgets&, ITutorialHandController& hand) {
                UIRect& cars = CarsButton(home);
                std::vector<std::string> pages;
                for (const std::string& key : pageKeys) pages.push_back(LocalizedText(key));
                return game.factory->CreateTutorialByPassClickBlocker(
                    &cars, nullptr, [&] { hand.GoToPosition(cars); }, std::move(pages),
                    LocalizedText(continueKey));
            });
    };
}

}  // namespace

GalleryTable FTUEGallery() {
    return {
        Staged({"TutorialMessage",
                [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                    ui.navigator->PushState(GameStateId::Home, nullptr, true);
                    return Present(game.factory->CreateTutorialByPassClickBlocker(
                        nullptr, nullptr, nullptr, {LocalizedText("ftue.set_name.home.msg.1")}, ""));
                }},
               NewcomerWith(0)),
        // A hint on one button, with the hand on it and the press let through.
        Staged({"TutorialHint", OnCarsButton({"ftue.stage_up.home.msg.1"}, "ftue.stage_up.home.continue.1"),
                HintSeconds},
               NewcomerWith(0)),
        // The first of three pages about a button, which the last one asks to press.
        Staged({"TutorialPages",
                OnCarsButton({"ftue.car_level_up.car_upgrade.msg.1", "ftue.car_level_up.car_upgrade.msg.2",
                              "ftue.car_level_up.home.msg.1"},
                             "ftue.car_level_up.home.continue.1")},
               NewcomerWith(FirstRaceTrophies)),
        // An explanation of one area, which any press closes.
        Staged({"TutorialHighlight",
                [](GameContext& game, UIContext& ui) {
                    return OnHome(game, ui, [&game](AGameState& home, Gadgets&, ITutorialHandController&) {
                        return game.factory->CreateTutorialClickAnywhereBlocker(
                            home.FindController<TopBarViewController>()->TrophyRoadRect(), nullptr, nullptr,
                            {LocalizedText("ftue.trophy_road.home.msg.1")}, "");
                    });
                }},
               NewcomerWith(FirstRaceTrophies)),
        // Only the press on the highlight counts, and it is kept from what lies under it.
        Staged(
            {"TutorialCapture",
             [](GameContext& game, UIContext& ui) {
                 return OnHome(game, ui, [&game](AGameState& home, Gadgets&, ITutorialHandController& hand) {
                     UIRect& play = home.FindController<BottomBarController>()->FindMatchButton().GetRect();
                     return game.factory->CreateTutorialCaptureClickBlocker(
                         play, nullptr, [&] { hand.GoToPosition(play); },
                         {LocalizedText("ftue.first_online_match.home.msg.1")},
                         LocalizedText("ftue.first_online_match.home.continue.1"));
                 });
             },
             HintSeconds},
            NewcomerWith(0)),
        // The tour map's fuel gauge of a car run dry, and the hand on its refuel button.
        Staged({"OutOfFuelHint",
                [](GameContext& game, UIContext& ui) {
                    return OnState(
                        game, ui, GameStateId::TourMap,
                        [](AGameState& map) {
                            return map.FindController<TourMapController>()->IsActiveTourAnimationOver();
                        },
                        [&game](AGameState& state, Gadgets&, ITutorialHandController& hand) {
                            const auto map = state.FindController<TourMapController>();
                            UIRect& refuel = map->GetRefuelRect();
                            return game.factory->CreateTutorialCaptureClickBlocker(
                                map->GetServiceRect(), nullptr, [&] { hand.GoToPosition(refuel); },
                                {LocalizedText("ftue.out_of_fuel.home.msg.1")}, "");
                        });
                },
                HintSeconds + 3.0},
               RunDryAfterAFewRaces),
        // The refill on offer, framed with the button that buys it.
        Staged({"RefuelHint",
                [](GameContext& game, UIContext& ui) {
                    return OnHome(
                        game, ui, [&game, &ui](AGameState&, Gadgets& gadgets, ITutorialHandController& hand) {
                            auto popUp = game.factory->CreateNoFuelController(
                                game.privateProfile->activeCarId, [](bool) {});
                            ui.popUpManager->ShowPopUp(popUp);
                            gadgets.popUp = popUp;
                            FTUEHighlightArea& area = popUp->GetPopUpHighlightArea();
                            area.Setup();
                            UIRect& confirm = popUp->GetConfirmRect();
                            return game.factory->CreateTutorialByPassClickBlocker(
                                area.GetRect(), confirm, nullptr, [&] { hand.GoToPosition(confirm); },
                                {LocalizedText("ftue.out_of_fuel.home.msg.2")}, "");
                        });
                },
                HintSeconds},
               RunDryAfterAFewRaces),
        // The first prize within reach on the road, once its bar has run.
        {"TrophyRoadHint",
         [](GameContext& game, UIContext& ui) {
             return OnState(
                 game, ui, GameStateId::TrophyRoad,
                 [](AGameState& road) {
                     return road.FindController<TrophyRoadController>()->AnimationTimer() <= 0;
                 },
                 [&game](AGameState& state, Gadgets&, ITutorialHandController& hand) {
                     const auto road = state.FindController<TrophyRoadController>();
                     UIRect* reward = road->FirstAvailableRewardRect();
                     road->ForceScrollTo(*reward);
                     return game.factory->CreateTutorialByPassClickBlocker(
                         reward, nullptr, [&hand, reward] { hand.GoToPosition(*reward); },
                         {LocalizedText("ftue.trophy_road.reward.msg.1")},
                         LocalizedText("ftue.trophy_road.reward.continue.1"));
                 });
         },
         FirstRaceTrophies / 10.0 + HintSeconds + 1.0, NewcomerWith(FirstRaceTrophies)},
        PopUpEntry("TourPromotionPopUp", TourPromotion),
        Staged({"TourPromotionExplained",
                [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                    ui.navigator->PushState(GameStateId::Home, nullptr, true);
                    ui.popUpManager->ShowPopUp(TourPromotion(*game.factory));
                    // With the coins that the step pays, as it names them.
                    int coins = 0;
                    const auto rewards = ProgressRules::TutorialStepRewards(
                        game.configDatabase->GetFTUEConfig().ParseData(), "TourPromotionPopUpStep");
                    for (const Reward& reward : rewards.value_or(std::vector<Reward>{})) {
                        if (const auto* amount = std::get_if<CurrencyReward>(&reward);
                            amount && amount->currencyId == game.configDatabase->SoftCurrencyData()->id)
                            coins += amount->amount;
                    }
                    return Present(game.factory->CreateTutorialByPassClickBlocker(
                        nullptr, nullptr, nullptr,
                        {LocalizedText("ftue.tour_promotion_popup.msg.1_paid", Utils::FormatNumber(coins))},
                        ""));
                }},
               AtTheSecondTour),
    };
}

}  // namespace velkor
