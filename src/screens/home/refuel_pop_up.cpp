#include "screens/home/refuel_pop_up.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "foundation/text/localizer.h"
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
    currency->SetText(std::to_string(model.Cost));
    currencyIcon->SetSprite(model.CostIcon);
    fullTankLabel->SetText(model.FullTank);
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

void NoFuelPopupController::Setup(GameContext&, UniqueId carId, std::function<void(bool)> resultCallback) {
    ResultCallback = std::move(resultCallback);
    _carId = carId;
    const auto car = _gameContext.privateProfile->FindCar(carId);
    const auto hard = _gameContext.configDatabase->HardCurrencyData();
    _view->Setup({.Msg = LocalizedText("fuel.refuel_confirmation"),
                  .Yes = LocalizedText("general.confirm"),
                  .No = LocalizedText("general.cancel"),
                  .Title = LocalizedText("fuel.refuel"),
                  .Cost = car ? car->CostToFulfillService() : 0,
                  .CostIcon = hard->icon,
                  .FullTank = LocalizedText("fuel.full_tank")});
}

void NoFuelPopupController::RegisterViewEvents() {
    _subscriptions += _view->OnConfirm.Subscribe([this] { OnConfirm(); });
    _subscriptions += _view->OnCancel.Subscribe([this] { OnCancel(); });
}

void NoFuelPopupController::OnConfirm() {
    _gameContext.menuAudioPlayer->MainClick();
    ClosePopUp();
    Purchase(_gameContext, _uiContext, _carId);
}

void NoFuelPopupController::OnCancel() {
    _gameContext.menuAudioPlayer->MainBack();
    ClosePopUp();
    if (ResultCallback) ResultCallback(false);
}

Task<> NoFuelPopupController::Purchase(GameContext& gameContext, UIContext& uiContext, UniqueId carId) {
    const auto profile = gameContext.privateProfile;
    const auto car = profile->FindCar(carId);
    if (!car) co_return;
    const auto store = gameContext.store;
    const auto hard = gameContext.configDatabase->HardCurrencyData();
    // Priced again now: the tank has filled a little since the pop-up showed its price.
    const int price = car->CostToFulfillService();
    const OrderResult result =
        co_await store->Buy(std::make_shared<RefillBuyable>(hard->id, price), StoreCurrency::InGameCurrency);
    switch (result.error) {
        case OrderError::None: {
            // Filled here at once, as the wallet was debited. A refusal takes both back at once; the failed
            // request also makes the game reconnect and resync, which brings what the server holds.
            const auto fullAt = car->maxServiceTime;
            car->FulfillService();
            const RequestError refused =
                co_await gameContext.providers->store.BuyServiceRefill(carId, {hard->id, price});
            if (refused && gameContext.privateProfile == profile) {
                Log::Warning("The server refused a refill: {}", refused->ToString());
                car->maxServiceTime = fullAt;
                profile->userWallet.GiveCurrencyReward(hard->id, price);
            }
            break;
        }
        case OrderError::NotEnoughCurrency:
            if (auto popUp = HomeLinks::CreateNotEnoughCurrencyPopUp(*gameContext.factory, *hard, price)) {
                uiContext.popUpManager->ShowPopUp(std::move(popUp));
                break;
            }
            [[fallthrough]];
        default:
            uiContext.popUpManager->ShowPopUp(gameContext.factory->CreateInfoPopUp(
                {.title =
                     LocalizedText(result.error == OrderError::NotEnoughCurrency ? "fuel.not_enough_title"
                                                                                 : PurchaseFailTitleKey),
                 .message =
                     LocalizedText(result.error == OrderError::NotEnoughCurrency ? "fuel.not_enough_message"
                                                                                 : PurchaseFailMessageKey)}));
            break;
    }
}

}  // namespace velkor
