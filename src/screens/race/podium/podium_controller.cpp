/*
 * Builds the podium's model once, from the race's result, and gives it to the view in Init, which
 * also asks for the current offers. Continue leads from the standings to the race details, by way
 * of an interstitial ad when one is due. Claiming then leads to the chest, to a summary of the
 * prize, or to the menu when neither is left to give.
 */
#include "screens/race/podium/podium_controller.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/app_root.h"
#include "screens/game/view_controller_factory.h"
#include "services/analytics/velkor_analytics.h"
#include "store/ads/ads_manager.h"

namespace velkor {

std::shared_ptr<PodiumController> ViewControllerFactory::CreatePodium(const PodiumStateParam& race) const {
    return Make<PodiumController>(race);
}

PodiumController::PodiumController(GameContext& gameContext, UIContext& uiContext,
                                   const PodiumStateParam& race)
    : AViewController(uiContext),
      _gameContext(gameContext),
      _model(PodiumModel::From(race, *gameContext.privateProfile, gameContext.configDatabase)),
      _matchReward{race.prize, race.gachaId},
      _isTutorial(race.isTutorial) {}

void PodiumController::Init() {
    _view->Setup(_model);
    // Not awaited, so the screen does not wait for the offers.
    RefreshOffers();
}

void PodiumController::RegisterViewEvents() {
    _subscriptions += _view->OnContinuePressed.Subscribe([this] { OnContinuePressed(); });
    _subscriptions += _view->OnClaimRewardsPressed.Subscribe([this] { OnClaimRewardsPressed(); });
    _subscriptions += _view->OnItemPressed.Subscribe([this](UniqueId id) { ViewProfile(id); });
}

void PodiumController::ViewProfile(UniqueId publicId) {
    Log::Info("view profile {}", publicId.ToString());
}

void PodiumController::OnContinuePressed() {
    _view->SetBlockerPanel(false);
    _view->HideRacePodiumUI();
    if (!_gameContext.ads->ShouldShowInterstitial(_isTutorial)) return _view->ShowRaceDetails();
    // The callback shares ownership, which keeps the controller alive until the ad is done with
    // it. The player may have left the podium by then, hence the check before touching the view.
    _gameContext.ads->ShowInterstitial("Podium", [self = Share(this)] {
        if (self->IsPresenting()) self->_view->ShowRaceDetails();
    });
}

void PodiumController::OnClaimRewardsPressed() {
    // A chest is handled before any prize, so a race with both never reaches the summary below.
    // Claiming again once the chest has left the pending list goes to the menu.
    if (const std::optional<UniqueId> gachaId = _matchReward.GachaId) {
        // The chest is taken from those pending as it opens.
        if (std::ranges::count(_gameContext.privateProfile->pendingChests, *gachaId) == 0) return GoToMenu();
        return _gameContext.app->OpenChest(*gachaId);
    }
    if (!_matchReward.Prize) return GoToMenu();
    _gameContext.app->ShowRewardsSummary({*_matchReward.Prize});
    if (_isTutorial) _gameContext.analytics->TutorialRewardsScreen();
}

void PodiumController::GoToMenu() {
    _gameContext.app->LoadMenu({.withTransition = true});
}

Task<> PodiumController::RefreshOffers() {
    // After the co_await only this local reference is used, never a member, so the context has to
    // live until the reply comes but the controller need not.
    const GameContext& game = _gameContext;  // the reply may outlast this controller
    const auto reply = co_await game.Metagame()->offer.GetOffers();
    if (!reply.error) game.Actions().TakeOffers(reply.record.offers);
}

}  // namespace velkor
