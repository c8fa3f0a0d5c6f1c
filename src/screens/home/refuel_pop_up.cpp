/*
 * Asks whether to fill a car's tank for hard currency and carries out the purchase. Setup fills
 * the view and gives it a function for the current price, which the view polls on every update so
 * that its label follows. Confirming goes on only if the price shown is still the current one;
 * then the pop-up closes, Purchase runs, and the result callback learns whether the tank was
 * filled. Cancelling reports false through the same callback.
 */
#include "screens/home/refuel_pop_up.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_links.h"
#include "screens/popups/info_pop_up.h"
#include "services/audio/menu_audio_player.h"
#include "store/store.h"
#include "ui/framework/ftue_highlight_area.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

void NoFuelPopUpView::Setup(const NoFuelPopUpModel& model) {
    title->SetText(model.Title);
    content->SetText(model.Msg);
    cancel->SetText(model.No);
    confirm->SetText(model.Yes);
    // Must change together with the label: OnConfirm compares this number with the current price
    // to know what the player saw.
    _shownCost = model.Cost;
    currency->SetText(Utils::FormatNumber(model.Cost));
    currencyIcon->SetSprite(model.CostIcon);
    fullTankLabel->SetText(model.FullTank);
}

void NoFuelPopUpView::ShowCost(int cost) {
    // Runs on every update, so the text is formatted and set only when the number has changed.
    if (cost == _shownCost) return;
    _shownCost = cost;
    currency->SetText(Utils::FormatNumber(cost));
}

void NoFuelPopUpView::OnUpdate() {
    // Empty until the controller's Setup assigns it, and calling an empty std::function throws.
    if (costNow) ShowCost(costNow());
}

void BuildNoFuelPopUpView(NoFuelPopUpView& view) {
    using namespace theme;
    const Node price = Pill(Gap::Tiny, Icon("", 40).Into(view.currencyIcon), Digits().Into(view.currency));
    const Node confirm = StyledButton(ButtonKind::Primary, {Heading().Into(view.confirm), price})
                             .Named("Confirm")
                             .OnClick(view, &NoFuelPopUpView::YesClicked)
                             .Into(view.confirmRect);
    PopUp(view,
          Column(Gap::Medium, Title().Into(view.title),
                 Row(Gap::Small, Icon("glyph/local_gas_station", 96).Tint(Colors::Good),
                     Heading().Tint(Colors::Good).Into(view.fullTankLabel))
                     .Centered()
                     .Into(view.fullTankRect),
                 Body().Centered().Into(view.content),
                 Row(Gap::Medium,
                     SecondaryButton()
                         .Named("Cancel")
                         .OnClick(view, &NoFuelPopUpView::NoClicked)
                         .Into(view.cancel),
                     confirm)
                     .Centered(),
                 Area()
                     .Named("HighlightArea")
                     .At(Anchor::Center)
                     .With<FTUEHighlightArea>()
                     .Into(view.highlightArea)),
          CloseButton().OnClick(view, &NoFuelPopUpView::NoClicked));
    // Has to come after PopUp, which builds the tree and fills these references. The highlight
    // area takes in the tank row and the confirm button.
    view.highlightArea->_aggregateRects = {view.fullTankRect, view.confirmRect};
}

auto ViewControllerFactory::CreateNoFuelController(UniqueId carId, std::function<void(bool)> result) const
    -> Made<NoFuelPopupController> {
    return Make<NoFuelPopupController>(carId, std::move(result));
}

NoFuelPopupController::NoFuelPopupController(GameContext& gameContext, UIContext& uiContext, UniqueId carId,
                                             std::function<void(bool)> resultCallback)
    : AViewController(uiContext), _gameContext(gameContext) {
    Setup(gameContext, carId, std::move(resultCallback));
}

// Called from the constructor. The price function captures the context and the car id, not the
// controller, so it does not depend on the controller's lifetime.
void NoFuelPopupController::Setup(GameContext&, UniqueId carId, std::function<void(bool)> resultCallback) {
    ResultCallback = std::move(resultCallback);
    _carId = carId;
    const auto hard = _gameContext.configDatabase->HardCurrencyData();
    _view->Setup({.Msg = LocalizedText("fuel.refuel_confirmation"),
                  .Yes = LocalizedText("general.confirm"),
                  .No = LocalizedText("general.cancel"),
                  .Title = LocalizedText("fuel.refuel"),
                  .Cost = CostNow(_gameContext, carId),
                  .CostIcon = hard->icon,
                  .FullTank = LocalizedText("fuel.full_tank")});
    // The tank fills while the pop-up stands open, and the price with it: the one shown is the one paid.
    _view->costNow = [&gameContext = _gameContext, carId] { return CostNow(gameContext, carId); };
}

// A car that the player does not have costs 0, so the view can go on asking without a check of its
// own.
int NoFuelPopupController::CostNow(const GameContext& gameContext, UniqueId carId) {
    const auto car = gameContext.privateProfile->FindCar(carId);
    return car ? car->CostToFulfillService() : 0;
}

void NoFuelPopupController::RegisterViewEvents() {
    _subscriptions += _view->OnConfirm.Subscribe([this] { OnConfirm(); });
    _subscriptions += _view->OnCancel.Subscribe([this] { OnCancel(); });
}

// With 12 shown and a current cost of 11, the first press only changes the label to 11 and leaves
// the pop-up open without calling back; a second press at 11 buys.
void NoFuelPopupController::OnConfirm() {
    // A press in the instant that the price drops buys nothing: the player sees the new price first.
    if (const int cost = CostNow(_gameContext, _carId); cost != _view->ShownCost()) {
        _view->ShowCost(cost);
        return;
    }
    _gameContext.menuAudioPlayer->MainClick();
    // Closes before the purchase, because Purchase may open a pop-up of its own when it fails. The
    // callback comes last, as it needs the outcome.
    ClosePopUp();
    const bool refuelled = Purchase(_gameContext, _uiContext, _carId);
    if (ResultCallback) ResultCallback(refuelled);
}

// Reached from the cancel button and the close button alike, as both call NoClicked, so closing
// counts as a refusal.
void NoFuelPopupController::OnCancel() {
    _gameContext.menuAudioPlayer->MainBack();
    ClosePopUp();
    if (ResultCallback) ResultCallback(false);
}

bool NoFuelPopupController::Purchase(GameContext& gameContext, UIContext& uiContext, UniqueId carId) {
    const auto car = gameContext.privateProfile->FindCar(carId);
    if (!car) return false;
    const auto hard = gameContext.configDatabase->HardCurrencyData();
    // The price that the pop-up showed at the press. Filled here at once; should the backend refuse, the
    // reconnect that follows brings what it holds.
    const int price = car->CostToFulfillService();
    // The price is read before this call, since a refuel changes what the car costs to fill. It
    // serves only the pop-up below and is not passed to the action.
    if (gameContext.Actions().Refuel(carId).Done()) return true;
    // No pop-up may come back from here, in which case the plain message below is shown. The
    // player sees one of the two, and the result is false either way.
    if (auto popUp = HomeLinks::CreateNotEnoughCurrencyPopUp(*gameContext.factory, *hard, price)) {
        uiContext.popUpManager->ShowPopUp(std::move(popUp));
        return false;
    }
    uiContext.popUpManager->ShowPopUp(
        gameContext.factory->CreateInfoPopUp({.title = LocalizedText("fuel.not_enough_title"),
                                              .message = LocalizedText("fuel.not_enough_message")}));
    return false;
}

}  // namespace velkor
