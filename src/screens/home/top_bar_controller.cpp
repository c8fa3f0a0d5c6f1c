/*
 * Feeds the top bar with the player's trophies, balances, name and picture, and turns its buttons
 * into pop-ups and changes of state. Setup and Resync compute the whole model; in between, events
 * of the profile and of the home count-up update single parts. Amounts that the count-up still
 * holds back are taken off the model, so the bar can show less than the profile has. Gains fly in
 * as reward animations unless, for trophies, a pop-up is showing. Every button but the profile's
 * goes through Confirmed, which may ask the player before leaving.
 */
#include "screens/home/top_bar_controller.h"

#include <algorithm>

#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/app_root.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_links.h"
#include "screens/home/match_reward_animation.h"
#include "screens/home/profile_pop_up.h"
#include "screens/settings/controls_pop_up_view_controller.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

auto ViewControllerFactory::CreateTopBar(LeaveConfirmation confirmed) const -> Made<TopBarViewController> {
    return Make<TopBarViewController>(std::move(confirmed));
}

TopBarViewController::TopBarViewController(GameContext& gameContext, UIContext& uiContext,
                                           LeaveConfirmation onLeaveConfirmation)
    : AViewController(uiContext), _gameContext(gameContext) {
    Setup(gameContext, std::move(onLeaveConfirmation));
}

// The context argument goes unused, since the constructor has stored it. The callback must be in
// place before a button is pressed; an empty one means that nobody needs to be asked.
void TopBarViewController::Setup(GameContext&, LeaveConfirmation onLeaveConfirmation) {
    OnLeaveCofirmation = std::move(onLeaveConfirmation);
    _view->Setup(GetViewModel());
}

// Null when there is no app or nothing is held back for this profile; callers then use the
// profile's figures as they are.
const HomeCountUp::Waiting* TopBarViewController::CountUpWaiting() const {
    const IAppRoot* app = _gameContext.app;
    return app ? app->CountUp().For(*_gameContext.privateProfile) : nullptr;
}

TopBarViewController::TrophyRoadProgress TopBarViewController::ProgressFor(int trophies) const {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    const ConfigDatabase& database = *_gameContext.configDatabase;
    TrophyRoadProgress progress;
    // Without a league for this count, the icon and the sub-league stay empty.
    if (const auto league = database.GetLeagueDataForTrophies(trophies)) {
        progress.leagueIcon = league->icon;
        progress.subLeague = league->SubLeague();
    }
    // The road as it stood before a race that home has still to count up.
    const HomeCountUp::Waiting* waiting = CountUpWaiting();
    progress.claimable = profile.AnyRewardAvailableOnTrophyRoad(
        waiting ? std::optional(waiting->trophyRoadReach) : std::nullopt);
    // Sorted because the database's index is applied to this list below: both have to count the
    // rewards in ascending order of trophies.
    std::vector<int> thresholds;
    for (const auto& reward : database.TrophyRoadRewards()) thresholds.push_back(reward->config->trophies);
    std::ranges::stable_sort(thresholds);
    if (progress.claimable || thresholds.empty()) {
        // With no reward on the road there is nothing to progress towards: the bar shows full.
        progress.ratio = 1.0f;
        return progress;
    }
    const int last = static_cast<int>(thresholds.size()) - 1;
    // With thresholds 100, 250 and 400, 175 trophies and index 1, the bar runs from 100 to 250 and
    // the ratio is 75 / 150 = 0.5. Clamping covers both ends: index 0 gives 100 twice, index 3
    // gives 400 twice.
    const int index = database.GetNextRewardDataIndexForTrophies(trophies);
    const int previous = thresholds[std::clamp(index - 1, 0, last)];
    const int next = thresholds[std::clamp(index, 0, last)];
    // Equal thresholds would divide by zero. They occur at the ends of the road or when two
    // rewards share a threshold: 40 trophies before a first reward at 100 give 0, and 400 at a
    // last one of 400 give 1.
    progress.ratio = next == previous
                         ? (trophies >= next ? 1.0f : 0.0f)
                         : static_cast<float>(trophies - previous) / static_cast<float>(next - previous);
    return progress;
}

TopBarModel TopBarViewController::GetViewModel() const {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    const ConfigDatabase& database = *_gameContext.configDatabase;
    // What a race granted shows as home counts it up: until then, the balances that the player saw before it.
    const HomeCountUp::Waiting none;
    // Binds to the held entry or to the empty one without a copy, which is why the empty one is a
    // named local. With 1200 trophies in the profile and 30 held back, the bar shows 1170.
    const HomeCountUp::Waiting& waiting = CountUpWaiting() ? *CountUpWaiting() : none;
    const int total = profile.TotalPlayerTrophies() - waiting.Trophies();
    const auto image = database.GetProfileImage(profile.ProfileImageId());
    // Uses the reduced total, so that the league and the bar agree with the number shown.
    TrophyRoadProgress progress = ProgressFor(total);
    // Read once per model: the back and lobby buttons follow the navigator only when Setup or
    // Resync runs.
    const bool deeper = _uiContext.navigator->CanBack();
    return {.Trophies = total,
            .SoftCurrency = profile.SoftCurrency() - waiting.Currency(database.SoftCurrencyData()->id),
            .HardCurrency = profile.HardCurrency() - waiting.Currency(database.HardCurrencyData()->id),
            .ProfileSprite = image ? image->sprite : "",
            .PlayerName = profile.Name(),
            .ShowBackButton = deeper,
            .ShowLobbyInsteadOfSettings = deeper,
            .RewardAvailableOnTrophyRoad = progress.claimable,
            .LeagueIcon = std::move(progress.leagueIcon),
            .SubLeague = std::move(progress.subLeague),
            .NextRewardRatio = progress.ratio};
}

void TopBarViewController::RegisterViewEvents() {
    _subscriptions += _gameContext.OnResync.Subscribe([this] { Resync(); });
    TopBarView& view = *_view;
    _subscriptions += view.OnOpenProfile.Subscribe([this] { ShowProfilePopup(); });
    _subscriptions += view.OnOpenCoinsStore.Subscribe([this] { ShowCoinsStore(); });
    _subscriptions += view.OnOpenGemsStore.Subscribe([this] { ShowGemsStore(); });
    _subscriptions += view.OnOpenSettings.Subscribe([this] { OpenSettings(); });
    _subscriptions += view.OnGotoLobby.Subscribe([this] { GotoLobby(); });
    _subscriptions += view.OnBack.Subscribe([this] { Back(); });
    _subscriptions += view.OnOpenTrophyRoad.Subscribe([this] { OpenTrophyRoad(); });
    _subscriptions += view.OnOpenLeaderboards.Subscribe([this] { OpenLeaderboards(); });
    RegisterProfileEvents();
}

// The profile's subscriptions are kept apart from the view's and have to be dropped here.
void TopBarViewController::UnregisterViewEvents() {
    _profileSubscriptions.Clear();
}

void TopBarViewController::RegisterProfileEvents() {
    // Resync comes here again while the old subscriptions stand; without this each change would be
    // handled twice.
    _profileSubscriptions.Clear();
    const PrivateProfile& profile = *_gameContext.privateProfile;
    const ConfigDatabase& database = *_gameContext.configDatabase;
    _profileSubscriptions += profile.playerTrophies.OnTrophiesChanged.Subscribe(
        [this](int trophies, int change) { OnTrophiesChanged(trophies, change); });
    _profileSubscriptions += profile.userWallet.RegisterCurrencyChanged(
        database.SoftCurrencyData()->id, [this](int soft, int change) { OnSoftChanged(soft, change); });
    _profileSubscriptions += profile.userWallet.RegisterCurrencyChanged(
        database.HardCurrencyData()->id, [this](int hard, int change) { OnHardChanged(hard, change); });
    _profileSubscriptions +=
        profile.OnNameChanged.Subscribe([this](const std::string& name) { OnNameChanged(name); });
    _profileSubscriptions +=
        profile.OnProfileImageIdChanged.Subscribe([this](UniqueId id) { OnProfileImageChanged(id); });
    if (IAppRoot* app = _gameContext.app) {
        HomeCountUp& countUp = app->CountUp();
        // Counted amounts take the same handlers as changes of the profile, so they fly in the
        // same way.
        _profileSubscriptions += countUp.OnTrophiesCounted.Subscribe(
            [this](int trophies, int change) { OnTrophiesChanged(trophies, change); });
        // The lambda refers to the database object itself, which must outlive the subscription.
        _profileSubscriptions +=
            countUp.OnCurrencyCounted.Subscribe([this, &database](UniqueId currency, int amount, int gain) {
                if (currency == database.SoftCurrencyData()->id) OnSoftChanged(amount, gain);
                if (currency == database.HardCurrencyData()->id) OnHardChanged(amount, gain);
            });
    }
}

// Reads the profile from the context afresh, so that both the figures and the subscriptions belong
// to the one in place now.
void TopBarViewController::Resync() {
    _view->Setup(GetViewModel());
    RegisterProfileEvents();
}

// An image that the configuration lacks leaves the current picture.
void TopBarViewController::OnProfileImageChanged(UniqueId id) {
    if (const auto image = _gameContext.configDatabase->GetProfileImage(id))
        _view->ProfileImageChanged(image->sprite);
}

// A loss is shown at once. A gain ignores the amount passed in: the label changes when the
// animation calls back, and reads the balance then.
void TopBarViewController::OnSoftChanged(int soft, int softChange) {
    if (softChange <= 0) {
        _view->SoftCurrencyChanged(soft);
        return;
    }
    CurrencyChanged(softChange, _view->SoftRect(), _view->SoftSprite(), &TopBarView::SoftCurrencyChanged,
                    &PrivateProfile::SoftCurrency);
}

void TopBarViewController::OnHardChanged(int hard, int hardChange) {
    if (hardChange <= 0) {
        _view->HardCurrencyChanged(hard);
        return;
    }
    CurrencyChanged(hardChange, _view->HardRect(), _view->HardSprite(), &TopBarView::HardCurrencyChanged,
                    &PrivateProfile::HardCurrency);
}

// The two member pointers let both currencies share this code: one names the label to update, the
// other the balance to read.
void TopBarViewController::CurrencyChanged(int change, UIRect& target, const std::string& sprite,
                                           void (TopBarView::*count)(int),
                                           int (PrivateProfile::*amount)() const) {
    // The callback captures the view and the game context instead of this, so it does not need the
    // controller. The view may be gone by then, hence the check.
    Ref<TopBarView> view = _view;
    GameContext& game = _gameContext;
    const auto animation = _gameContext.factory->CreateRewardAnimation(
        nullptr, target, change, sprite, [view, &game, count, amount] {
            // Reads the balance now, not at the time of the gain. If 50 and then 20 are added to
            // 100 before the first animation calls back, that callback already shows 170.
            if (view) ((*view).*count)(((*game.privateProfile).*amount)());
        });
    animation->Present(false);
}

void TopBarViewController::OnTrophiesChanged(int trophies, int trophiesChange) {
    TrophyRoadProgress progress = ProgressFor(trophies);
    // Checked first, so that even a gain changes the bar at once while a pop-up is showing.
    if (_uiContext.popUpManager->IsShowing()) {
        _view->TrophiesChangeInstant(trophies, progress.claimable, progress.ratio, progress.leagueIcon,
                                     progress.subLeague);
    } else if (trophiesChange <= 0) {
        AnimateTopBarTrophyRoad(trophies, progress);
    } else {
        PresentFlyingTrophies(trophiesChange, std::move(progress), trophies);
    }
}

void TopBarViewController::PresentFlyingTrophies(int trophiesChange, TrophyRoadProgress progress,
                                                 int trophies) {
    // The callback is null because the bar moves when the first trophy arrives, through the event
    // below.
    const auto animation = _gameContext.factory->CreateRewardAnimation(
        GetTrophiesSource(), _view->TrophiesRect(), trophiesChange, _view->TrophySprite(), nullptr);
    // The animation outlives this screen when the player moves on; it then only sets the final state.
    std::weak_ptr<IViewController> weak = shared_from_this();
    // Captures this beside a weak pointer and uses it only once the lock has succeeded. A shared
    // pointer here would let the animation keep the controller alive.
    animation->OnFirstTrophyArrival.Connect([weak, this, trophies, progress] {
        if (const auto alive = weak.lock()) AnimateTopBarTrophyRoad(trophies, progress);
    });
    animation->Present(false);
}

void TopBarViewController::AnimateTopBarTrophyRoad(int trophies, const TrophyRoadProgress& progress) {
    if (IsPresenting()) {
        _view->TrophiesChangeAnimated(trophies, progress.claimable, progress.ratio, progress.leagueIcon,
                                      progress.subLeague);
    } else {
        _view->TrophiesChangeToFinalState(trophies, progress.claimable, progress.ratio, progress.leagueIcon,
                                          progress.subLeague);
    }
}

// Gives the place on the home screen from which trophies fly. Null in any other state or when home
// has no such controller; the animation then gets no source, as with currencies.
Ref<UIRect> TopBarViewController::GetTrophiesSource() const {
    Navigator& navigator = *_uiContext.navigator;
    if (navigator.CurrentState() != GameStateId::Home) return nullptr;
    const auto* home = dynamic_cast<const AGameState*>(&navigator.State());
    const auto controller = home ? home->FindController<HomeController>() : nullptr;
    return controller ? Ref<UIRect>(controller->GetTrophySourceRect()) : nullptr;
}

// Without a callback the step runs before this returns. With one it runs only on a yes, perhaps
// much later, and a no drops it.
void TopBarViewController::Confirmed(std::function<void()> step) {
    if (!OnLeaveCofirmation) {
        step();
        return;
    }
    // The steps capture a plain this, so the callback holds the controller until it has the
    // answer.
    OnLeaveCofirmation([self = Share(this), step = std::move(step)](bool leave) {
        if (leave) step();
    });
}

void TopBarViewController::ShowProfilePopup() {
    _gameContext.menuAudioPlayer->MainClick();
    _uiContext.popUpManager->ShowPopUp(
        _gameContext.factory->CreateProfilePopUp(_gameContext.privateProfile->publicId));
}

// Both strings are captured as pointers and may be read after this returns, so they must be
// literals or live as long.
void TopBarViewController::OpenStore(const char* section, const char* comingFrom) {
    Confirmed([this, section, comingFrom] {
        Navigator& navigator = *_uiContext.navigator;
        // Checked inside the step because the state can change before the answer. In the store
        // already, the button does nothing and makes no sound.
        if (navigator.CurrentState() == GameStateId::Store) return;
        _gameContext.menuAudioPlayer->MainClick();
        navigator.PushState(GameStateId::Store, HomeLinks::StoreParams(comingFrom, section));
    });
}

void TopBarViewController::ShowCoinsStore() {
    OpenStore("Soft", "TopBar.SoftCurrencyButton");
}

void TopBarViewController::ShowGemsStore() {
    OpenStore("Hard", "TopBar.HardCurrencyButton");
}

void TopBarViewController::OpenSettings() {
    Confirmed([this] {
        _gameContext.menuAudioPlayer->MainClick();
        // Must come before the tip is hidden, which clears the callback that is tested here.
        _uiContext.popUpManager->ShowPopUp(
            _gameContext.factory->CreateControlsPopUp(_openSettingsCallBack != nullptr));
        HideSocialMediaTip();
    });
}

void TopBarViewController::GotoLobby() {
    Confirmed([this] {
        _gameContext.menuAudioPlayer->MainClick();
        Navigator& navigator = *_uiContext.navigator;
        // Clears the states the player leaves, so that home is not stacked on top of them.
        navigator.DismissAll(0.0f);
        navigator.PushState(GameStateId::Home);
    });
}

void TopBarViewController::Back() {
    Confirmed([this] {
        _gameContext.menuAudioPlayer->MainBack();
        _uiContext.navigator->Back();
    });
}

void TopBarViewController::OpenTrophyRoad() {
    Confirmed([this] {
        _gameContext.menuAudioPlayer->MainClick();
        _uiContext.navigator->PushState(GameStateId::TrophyRoad);
    });
}

void TopBarViewController::OpenLeaderboards() {
    Confirmed([this] {
        _gameContext.menuAudioPlayer->MainClick();
        _uiContext.navigator->PushState(GameStateId::Leaderboards);
    });
}

// Replaces an earlier callback without calling it. The new one runs when the tip is hidden, which
// opening the settings does.
void TopBarViewController::ShowSocialMediaTip(std::function<void()> onTap) {
    _openSettingsCallBack = std::move(onTap);
    _view->ShowSocialMediaTip(true);
}

void TopBarViewController::HideSocialMediaTip() {
    // Empties the member before the call, so that the callback runs once even if it leads back
    // here. With none set, only the tip is hidden.
    if (const auto onTap = std::exchange(_openSettingsCallBack, nullptr)) onTap();
    _view->ShowSocialMediaTip(false);
}

}  // namespace velkor
