/*
 * Turns the player's profile into the bottom bar's model and its presses into navigation. Setup
 * does the whole refresh: the constructor runs it once, and later item, car and resync events run
 * it again with the stored options. It also leaves behind the trophy-road reward and the trophy
 * threshold that the play button consults when pressed. Subscriptions to the profile are kept
 * apart from the others, because they have to be renewed when a resync brings another profile.
 */
#include "screens/home/bottom_bar_controller.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/app_root.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_links.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr float TourMapTransitionSeconds = 0.15f;

}  // namespace

const BottomBarOptions BottomBarOptions::Default{};

auto ViewControllerFactory::CreateBottomBar(const BottomBarOptions* options) const
    -> Made<BottomBarController> {
    return Make<BottomBarController>(options);
}

BottomBarController::BottomBarController(GameContext& gameContext, UIContext& uiContext,
                                         const Options* options)
    : AViewController(uiContext), _gameContext(gameContext) {
    Setup(gameContext, options);
}

// Reads everything afresh from the context held as a member, so it can be called at any time; the
// context passed in is not used.
void BottomBarController::Setup(GameContext&, const Options* options) {
    // Refreshes pass the address of _options itself, which leaves the value as it was.
    _options = options ? *options : Options::Default;
    _nextTrophiesToShowTrophRoadTip =
        Service<Preferences>().GetInt(_nextTrophiesToShowTrophRoadTipKey, FirstTipTrophies);
    const PrivateProfile& profile = *_gameContext.privateProfile;
    // The road as it stood before a race that home has still to count up.
    const HomeCountUp::Waiting* waiting =
        _gameContext.app ? _gameContext.app->CountUp().For(profile) : nullptr;
    // While a race waits to be counted up, the older reach applies, so the bar does not offer a
    // reward the player has not yet seen reached.
    const int reach = waiting
                          ? waiting->trophyRoadReach
                          : ProgressRules::TrophyRoadReach(profile.Record(), *_gameContext.configDatabase);
    // Each collectable reward overwrites the one before, so the last in the map's order is kept
    // for the tip.
    for (const auto& [id, item] : profile.trophyRoadRewardItems) {
        if (ProgressRules::TrophyRoadRewardCollectable(profile.Record(), *item.data, reach))
            _trophyRoadReward = item;
    }
    _showNewDailyDealsTip = profile.dailyDeals.ShouldShowAlertOnBottomBar();
    // A missing tour or car is logged but does not stop the refresh: the fee falls back to 0 and
    // the null car goes into the model.
    const auto tour = profile.GetActiveCarTour();
    if (!tour) Log::Error("currentTourData null");
    const auto car = profile.ActiveCar();
    if (!car) Log::Error("activeCar null");
    const int upgrades = CountUpgrades();
    _view->Setup({.Car = car,
                  .ServiceFee = tour ? tour->config->serviceFee : 0,
                  .State = static_cast<GameStateId>(_uiContext.navigator->CurrentState().value),
                  .ShowPlayButton = _options.ShowPlayButton,
                  .HasUpgradeAvailable = upgrades > 0,
                  .UpgradeLabel = upgrades > 0 ? std::to_string(upgrades) : "",
                  .ShowNewDailyDealsTip = _showNewDailyDealsTip});
    // Not awaited: the bar has already been filled from the deals at hand.
    GetDailyDeals();
}

// One car can count more than once: an owned car with 2 module upgrades that can also level up
// adds 3.
int BottomBarController::CountUpgrades() const {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    // The soft currency never holds an upgrade back: the badge counts what the player's items allow.
    const UniqueId ignore[] = {_gameContext.configDatabase->SoftCurrencyData()->id};
    int count = 0;
    for (const auto& car : profile.inventory.GetAllCars()) {
        if (car->Owned()) count += car->GetAmountOfModuleUpgradesAvailable(profile.userWallet, ignore);
        if (car->CanLevelUp(profile.userWallet, ignore)) ++count;
        if (car->CanUnlock(profile.userWallet, ignore)) ++count;
    }
    return count;
}

Task<> BottomBarController::GetDailyDeals() {
    const GameContext& game = _gameContext;  // the reply may outlast this screen
    // Setup runs on many small changes; this check keeps them from sending a request each time.
    if (!game.privateProfile->dailyDeals.NeedsRefreshing()) co_return;
    const auto reply = co_await game.Metagame()->store.GetDailyDeals();
    // On an error the deals are left as they are, and a later Setup asks again if they still need
    // it.
    if (reply.error) {
        Log::Error("ERR: {}", reply.error->ToString());
        co_return;
    }
    // After the wait, only the context is used; touching a member of the controller here could
    // reach a destroyed object.
    game.Actions().TakeDailyDeals(reply.record.deals);
}

void BottomBarController::RegisterViewEvents() {
    _subscriptions += _view->OnStateChanged.Subscribe([this](GameStateId state) { OnStateChanged(state); });
    _subscriptions += _view->OnClickButtonPlay.Subscribe([this] { OnClickButtonPlay(); });
    RegisterProfileEvents();
    // Kept out of _profileSubscriptions, which the resync handler itself clears.
    _subscriptions += _gameContext.OnResync.Subscribe([this] { OnResync(); });
}

void BottomBarController::RegisterProfileEvents() {
    // Cleared first, so that registering again neither doubles the handlers nor keeps those of the
    // former profile.
    _profileSubscriptions.Clear();
    const PrivateProfile& profile = *_gameContext.privateProfile;
    _profileSubscriptions +=
        profile.inventory.OnItemAmountChanged([this](const BaseItem& item) { ItemAmountChanged(item); });
    _profileSubscriptions += profile.OnCurrentCarChanged.Subscribe(
        [this](const std::shared_ptr<const CarItem>&) { OnCurrentCarChanged(); });
    _profileSubscriptions += profile.OnDailyDealsRefresh.Subscribe([this] { OnDailyDealsRefresh(); });
}

void BottomBarController::OnResync() {
    // Subscribes to the current profile before refilling the bar from it.
    RegisterProfileEvents();
    Setup(_gameContext, &_options);
}

void BottomBarController::OnDailyDealsRefresh() {
    // Told as the renewed deals arrive, before they are stored: deals that had run out make the new ones
    // news.
    if (_gameContext.privateProfile->dailyDeals.NeedsRefreshing()) _view->ShowNewDailyDealsOnStoreTab();
}

void BottomBarController::OnStateChanged(GameStateId state) {
    Navigator& navigator = *_uiContext.navigator;
    // Pressing the tab of the current screen does nothing, not even the click sound.
    if (navigator.CurrentState() == state) return;
    // Stays empty for the tabs without a branch below, such as home and cars.
    StateParam param;
    if (state == GameStateId::Customization) {
        param = HomeLinks::CustomizationParams(_gameContext.privateProfile->activeCarId);
    } else if (state == GameStateId::Workshop) {
        param = HomeLinks::WorkshopParams();
    } else if (state == GameStateId::Store) {
        param = HomeLinks::StoreParams("BottomBar.StoreButton");
    }
    _gameContext.menuAudioPlayer->MainClick();
    navigator.PushState(state, std::move(param));
}

// Opens the tour map, or now and then a tip about a waiting trophy-road reward. With 120 trophies
// and a threshold of 50, the first press raises it to 100 and the second to 200, each trying to
// show the tip; the third goes straight to the map.
void BottomBarController::OnClickButtonPlay() {
    const int total = _gameContext.privateProfile->TotalPlayerTrophies();
    Navigator& navigator = *_uiContext.navigator;
    const auto toTourMap = [this, &navigator] {
        _gameContext.menuAudioPlayer->MainClick();
        navigator.PushStateWithTransition(GameStateId::TourMap, TourMapTransitionSeconds);
    };
    if (total < _nextTrophiesToShowTrophRoadTip || !_trophyRoadReward) {
        toTourMap();
        return;
    }
    // Raised and saved before the tip is made, so the attempt counts even if no tip comes back.
    _nextTrophiesToShowTrophRoadTip *= 2;
    Preferences& preferences = Service<Preferences>();
    preferences.SetInt(_nextTrophiesToShowTrophRoadTipKey, _nextTrophiesToShowTrophRoadTip);
    preferences.Save();
    auto tip = HomeLinks::CreateTrophyRoadTipPopUp(
        *_gameContext.factory, *_trophyRoadReward, LocalizedText("trophy_road.title"),
        LocalizedText("trophy_road.tip_message"), LocalizedText("trophy_road.collect"),
        LocalizedText("new_car_unlocked_prompt.check_later"), [&navigator](bool collect) {
            // The capture refers to the navigator itself, not to the local name, so the callback
            // may run after this function has returned. Declining navigates nowhere.
            if (collect) navigator.PushState(GameStateId::TrophyRoad);
        });
    // Until the trophy road offers its tip, the press goes on to the races.
    if (!tip) {
        toTourMap();
        return;
    }
    _uiContext.popUpManager->ShowPopUp(std::move(tip));
}

}  // namespace velkor
