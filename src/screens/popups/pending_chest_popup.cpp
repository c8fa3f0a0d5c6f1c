/*
 * Shows the player a chest that waits to be opened and leads on to its opening. The factory makes
 * the controller from a chest id; the constructor looks up the icon and fills the view once. The
 * button raises OnConfirm, which Collect answers by pushing the chest state with that same id.
 */
#include "screens/popups/pending_chest_popup.h"

#include "data/config_database.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/theme/theme.h"

namespace velkor {

void BuildPendingChestPopupView(PendingChestPopupView& view) {
    using namespace theme;
    const Node chest = Area(Glow(Colors::SoftCurrency.WithAlpha(0.5f), 420.0f).At(Anchor::Center),
                            Icon({}, 280.0f).At(Anchor::Center).Into(view.chestIcon).Pulsing())
                           .Height(320.0f);
    PopUp(view, Column(Gap::Large, Title("pending_chest.title"), chest, Body("pending_chest.message"),
                       PrimaryButton("pending_chest.collect").OnClick(view.OnConfirm)));
}

auto ViewControllerFactory::CreatePendingChetPopup(UniqueId chestId) const
    -> Made<PendingChestPopupController> {
    return Make<PendingChestPopupController>(chestId);
}

PendingChestPopupController::PendingChestPopupController(GameContext& gameContext, UIContext& uiContext,
                                                         UniqueId chestId)
    : AViewController(uiContext), _gameContext(gameContext), _chestId(chestId) {
    // The model is complete here, so the view is not set up again while the popup lives.
    _view->Setup(GetModel(*gameContext.configDatabase, chestId));
}

/// The closed chest of the configured look of that chest's kind.
PendingChestPopupModel PendingChestPopupController::GetModel(const ConfigDatabase& database,
                                                             UniqueId chestId) {
    // Two lookups: the chest id finds its reward, and the type of that reward finds the gacha
    // whose icon is shown. Both tables must know their key.
    return {database.Gachas().at(database.GetGachaRewards().at(chestId).type)->icon};
}

void PendingChestPopupController::RegisterViewEvents() {
    _subscriptions += _view->OnConfirm.Subscribe([this] { Collect(); });
}

void PendingChestPopupController::Collect() {
    _gameContext.menuAudioPlayer->MainClick();
    // The next state gets only the id, not the icon or the reward.
    _uiContext.navigator->PushState(GameStateId::Chest, std::make_shared<ChestStateParam>(_chestId));
}

}  // namespace velkor
