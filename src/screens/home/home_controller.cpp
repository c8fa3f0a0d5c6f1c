/*
 * Runs the home screen: it fills the view from the player's profile, shows the active car in the
 * garage and opens pop-ups on clicks. Handlers keep no copy of what is shown; they call SetupView,
 * which builds the whole model again from the profile. Screen events are subscribed once, while
 * those tied to the profile are kept apart so that Resync can bind them anew. Construction also
 * requests the current offers, whose reply may arrive after the screen is gone.
 */
#include "screens/home/home_controller.h"

#include <algorithm>

#include "art/cars/car_art.h"
#include "art/showroom/garage_car_visual_controller.h"
#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/app_root.h"
#include "screens/game/home_pop_ups.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_links.h"
#include "screens/home/match_reward_animation.h"
#include "screens/home/refuel_pop_up.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

std::shared_ptr<const CarOfferData> CarOfferOf(const ConfigDatabase& database, UniqueId offerId) {
    // Gives null for an offer of another type, which is how GetBestOffer leaves out offers that
    // are not for cars.
    return std::dynamic_pointer_cast<const CarOfferData>(database.Offers().Get(offerId));
}

}  // namespace

auto ViewControllerFactory::CreateHome(IGarageCarVisualController& garageCar) const -> Made<HomeController> {
    return Make<HomeController>(garageCar);
}

HomeController::HomeController(GameContext& gameContext, UIContext& uiContext,
                               IGarageCarVisualController& garageCar)
    : AViewController(uiContext), _gameContext(gameContext) {
    Setup(gameContext, garageCar);
}

void HomeController::Setup(GameContext&, IGarageCarVisualController& garageCar) {
    // Kept as a plain pointer and not owned, so the garage must outlive this controller. It has to
    // be set before ShowCar uses it.
    _garageCar = &garageCar;
    SetupView();
    if (const auto car = _gameContext.privateProfile->ActiveCar()) ShowCar(*car);
    // The task is not awaited, so the screen comes up with the offers the profile already holds.
    GetOffers();
}

void HomeController::ShowCar(const CarItem& car) {
    _garageCar->SetCarVisual(*car.Data(), LooksOf(car));
}

void HomeController::SetupView() {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    const auto car = profile.ActiveCar();
    const auto tour = profile.GetActiveCarTour();
    // Without an active car's tour the model stays empty, and the trophies are not looked up.
    const TourInfoModel tourInfo =
        tour ? TourProgress(*tour, profile.GetActiveCarTrophies()) : TourInfoModel{};
    _view->Setup({.CarMakerViewModel = GetCarMakerModel(),
                  .OfferNotificationViewModel = GetOfferNotificationViewModel(),
                  .PiggyBankModel = PiggyBankViewModelFactory::GetPiggyBankModel(_gameContext),
                  .ServiceViewModel = {.display = car != nullptr, .car = car},
                  .TourInfoModel = std::move(tourInfo)});
}

CarMakerModel HomeController::GetCarMakerModel() const {
    const auto car = _gameContext.privateProfile->ActiveCar();
    return car ? CarMakerModelFactory::CreateModel(CarMakerModelType::Regular, _gameContext, *car)
               : CarMakerModel{};
}

OfferNotificationViewModel HomeController::GetOfferNotificationViewModel() const {
    const auto best = GetBestOffer();
    if (!best) return {};
    // Not null here, because GetBestOffer returns only offers for which the same lookup succeeded.
    const auto offer = CarOfferOf(*_gameContext.configDatabase, best->offerId);
    return {.Display = true,
            .SpriteCar = offer->spriteCardCar,
            .ExpiresAt = *PurchaseRules::OfferEndsAt(*best, *_gameContext.configDatabase)};
}

std::optional<PlayerOffer> HomeController::GetBestOffer() const {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    // Read once, so all offers are judged against the same moment.
    const DateTime now = Service<WallClock>().UtcNow();
    std::vector<std::pair<const PlayerOffer*, int>> live;
    for (const PlayerOffer& offer : _gameContext.privateProfile->Offers()) {
        const auto data = CarOfferOf(database, offer.offerId);
        if (data && PurchaseRules::IsOnSale(offer, database, now))
            live.emplace_back(&offer, data->config->priority);
    }
    if (live.empty()) return std::nullopt;
    // Highest priority first, then the earliest start. Of priorities 5, 3 and 5, the 3 comes last
    // and the two 5s are ordered by start; the stable sort keeps the profile's order on a full
    // tie.
    std::ranges::stable_sort(live, [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first->startsAt < b.first->startsAt;
    });
    // Returned as a copy, so the caller holds no pointer into the list.
    return *live.front().first;
}

Task<> HomeController::GetOffers() {
    // This reference lives in the coroutine's own frame. After the co_await nothing may go through
    // `this`, so neither _view nor _gameContext is touched below; the context itself must still be
    // alive.
    const GameContext& game = _gameContext;  // the reply may outlast this screen
    const auto reply = co_await game.Metagame()->offer.GetOffers();
    if (reply.error) {
        // A failed request is only logged, and the profile keeps the offers it had.
        Log::Error("ERR: {}", reply.error->ToString());
        co_return;
    }
    game.Actions().TakeOffers(reply.record.offers);
}

void HomeController::Present(bool wasOnScreen) {
    AViewController::Present(wasOnScreen);
    _garageCar->ShowCarVisualInstance();
    // Runs at every Present, so rewards from a race are counted up when the player comes back to
    // this screen.
    ConsumeMatchRewards();
}

void HomeController::Dismiss() {
    AViewController::Dismiss();
    _garageCar->HideCarVisualInstance();
    // Pop-ups opened from here would otherwise stay stacked over the screen that follows.
    _uiContext.popUpManager->ClearStack();
}

void HomeController::ConsumeMatchRewards() {
    // The race granted it all as it was settled; what the player saw before it counts up now, once.
    if (IAppRoot* app = _gameContext.app) app->CountUp().CountUp(*_gameContext.privateProfile);
}

void HomeController::RegisterViewEvents() {
    _subscriptions += _view->OnRefuelClicked.Subscribe([this] { OnRefuelClicked(); });
    _subscriptions += _view->OnOfferNotificationClicked.Subscribe([this] { OnOfferNotificationClicked(); });
    _subscriptions += _view->OnOfferExpired.Subscribe([this] { OnOfferExpired(); });
    _subscriptions +=
        _view->OnPiggyBankNotificationClicked.Subscribe([this] { OnPiggyBankNotificationClicked(); });
    _subscriptions += _gameContext.OnResync.Subscribe([this] { Resync(); });
    RegisterProfileEvents();
}

void HomeController::RegisterProfileEvents() {
    // Dropping the old subscriptions first keeps a handler from running twice after a resync, and
    // the profile is fetched from the context anew.
    _profileSubscriptions.Clear();
    const PrivateProfile& profile = *_gameContext.privateProfile;
    _profileSubscriptions += profile.OnCurrentCarChanged.Subscribe(
        [this](const std::shared_ptr<const CarItem>& car) { UpdateCurrentCar(car); });
    _profileSubscriptions += profile.playerTrophies.OnTrophiesChanged.Subscribe(
        [this](int trophies, int change) { OnTrophiesChanged(trophies, change); });
    _profileSubscriptions += profile.piggyBank.OnReset.Subscribe([this] { OnPiggyBankReset(); });
    // The count-up reports to the same handler as the profile's own trophy changes. There may be
    // no app root, and then only the profile's event is heard.
    if (IAppRoot* app = _gameContext.app)
        _profileSubscriptions += app->CountUp().OnTrophiesCounted.Subscribe(
            [this](int trophies, int change) { OnTrophiesChanged(trophies, change); });
}

void HomeController::Resync() {
    // Binds the events before redrawing, so a later change reaches the redrawn view.
    RegisterProfileEvents();
    SetupView();
    if (const auto car = _gameContext.privateProfile->ActiveCar()) ShowCar(*car);
    // The pop-ups of the old connection may still be stacked; queuing a source again would stack a second
    // copy over its first, which then could not be closed.
    if (const auto popUps = _gameContext.homePopups) {
        popUps->CachePopupsToShow();
        popUps->ShowPopups();
    }
}

void HomeController::UpdateCurrentCar(const std::shared_ptr<const CarItem>& car) {
    SetupView();
    // With no car the view is still rebuilt, but the garage keeps the car it last showed.
    if (car) ShowCar(*car);
}

void HomeController::OnTrophiesChanged(int, int change) {
    // Comes before the checks, because a loss of trophies must also reach the view; what follows
    // concerns gains with a piggy bank.
    SetupView();
    const PrivateProfile& profile = *_gameContext.privateProfile;
    if (change <= 0 || !profile.piggyBank.HasPiggybank()) return;
    Preferences& preferences = Service<Preferences>();
    // The last fill is kept in the preferences, so the comparison also holds across restarts.
    const int previous = preferences.GetInt(PreviousFillKey, 0);
    const auto& bank = *profile.piggyBank.Data();
    const int fill = bank.fillPoints;
    // Saved before the early return, so a lower fill becomes the new baseline. With 100 stored and
    // the bank now at 10, nothing plays, but a later rise to 30 counts as growth from 10.
    preferences.SetInt(PreviousFillKey, fill);
    preferences.Save();
    if (previous >= fill) return;
    const auto& tiers = _gameContext.configDatabase->GetPiggyBankData().piggyBankConfigs.data;
    // Guards the index, since the tier comes from the profile and the table from the
    // configuration. std::ssize keeps the comparison signed.
    if (bank.tier >= 0 && bank.tier < std::ssize(tiers)) {
        const auto& tier = tiers[bank.tier];
        const std::string player = profile.publicId.ToString();
        // Full is tested first, so one jump reports one event. With 50 needed to open and 100 at
        // most, 40 to 60 reports enough to open, 60 to 80 nothing, and 40 to 100 only full.
        if (fill == tier.maxPoints) {
            _gameContext.analytics->PiggyBankFillFull(player, bank.tier);
        } else if (previous < tier.minPointsToOpen && tier.minPointsToOpen <= fill) {
            _gameContext.analytics->PiggyBankFillEnoughToOpen(player, bank.tier);
        }
    }
    _gameContext.factory
        ->CreateRewardAnimation(nullptr, _view->PiggyBankNotificationViewCenter(), change / 2 + 1,
                                _view->TrophySprite(), nullptr)
        ->Present(false);
}

void HomeController::OnRefuelClicked() {
    _gameContext.menuAudioPlayer->MainClick();
    _uiContext.popUpManager->ShowPopUp(
        _gameContext.factory->CreateNoFuelController(_gameContext.privateProfile->activeCarId, [](bool) {}));
}

void HomeController::OnOfferNotificationClicked() {
    // Chosen again at the click, since the offer on show may have run out meanwhile. If none is
    // left, rebuilding the view takes the notification away.
    const auto best = GetBestOffer();
    if (!best) {
        SetupView();
        return;
    }
    // The factory function may give no pop-up, and then the click does nothing.
    if (auto popUp = HomeLinks::CreateOfferPopup(*_gameContext.factory, *best))
        _uiContext.popUpManager->ShowPopUp(std::move(popUp));
}

void HomeController::OnPiggyBankNotificationClicked() {
    if (auto popUp = HomeLinks::CreatePiggyBankPopUp(*_gameContext.factory))
        _uiContext.popUpManager->ShowPopUp(std::move(popUp));
}

void HomeController::OnPiggyBankReset() {
    // Only the piggy bank's part is refreshed. The stored fill is left alone; OnTrophiesChanged
    // lowers it at the next gain.
    _view->RefreshPiggyBankNotificationView(PiggyBankViewModelFactory::GetPiggyBankModel(_gameContext));
}

}  // namespace velkor
