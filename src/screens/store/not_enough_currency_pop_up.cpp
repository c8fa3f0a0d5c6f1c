/*
 * Offers packs that make up for a missing amount of soft or hard currency. `Setup` works out the
 * shortfall, picks fitting packs and remembers which store section to open, and the view turns the
 * packs into tiles. From there a press either buys a pack in place or closes the pop-up and leads
 * to the store. `Setup` has to run before the view's events arrive, since the handlers use the
 * game context that it stores.
 */
#include "screens/store/not_enough_currency_pop_up.h"

#include <cmath>

#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "engine/canvas/text/label.h"
#include "engine/scene/scene_object.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/store/store_controller.h"
#include "screens/store/store_tiles.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "store/store.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/theme/theme.h"

namespace velkor {

void NotEnoughCurrencyPopUpView::Setup(const NotEnoughCurrencyPopUpModel& model) {
    title->SetText(model.Title);
    header->SetText(model.Header);
    // The children of the row are the slots, so their number limits how many packs appear; packs
    // beyond it are left out.
    const auto slots = packsParent->Owner().Children();
    for (size_t index = 0; index < slots.size(); ++index) {
        UIRect& slot = UIRect::Of(*slots[index]);
        // Removes the tile of an earlier `Setup`, which would otherwise stay beside the new one.
        slot.DestroyChildren();
        const bool used = index < model.Packs.size();
        slots[index]->SetActive(used);
        if (!used) continue;
        const StoreModel::Pack& pack = model.Packs[index];
        const auto found = TemplatePackItemPerPackCategory.find(pack.Category);
        // A category without a template leaves its slot active but empty, so the slots after it
        // keep their packs.
        if (found == TemplatePackItemPerPackCategory.end()) continue;
        // On the pop-up's panel a tile stands out in the raised colour.
        StoreModel::Pack tile = pack;
        // Clear stands for no colour of its own; a pack that has one keeps it. The change is made
        // on a copy, as the model is const.
        if (tile.ColorBg == Color::Clear) tile.ColorBg = theme::Colors::Raised;
        theme::Spawn(slot, found->second).Setup(tile, [this](IStoreItem& item) { OnClick(item); });
    }
}

void BuildNotEnoughCurrencyPopUpView(NotEnoughCurrencyPopUpView& view) {
    using namespace theme;
    view.TemplatePackItemPerPackCategory = {{PackCategory::Soft, BuildPackItem},
                                            {PackCategory::Hard, BuildPackItem}};
    // A function and not a node, because the row needs three separate slots. Packs past the third
    // would have no place to go.
    const auto slot = [] { return Column(Gap::None); };
    PopUp(view,
          Column(Gap::Medium, Title().Centered().Into(view.title),
                 Body().Tint(Colors::Muted).Wrapping().Centered().Into(view.header),
                 Row(Gap::Medium, slot(), slot(), slot()).Centered().Into(view.packsParent),
                 SecondaryButton("store.go_to_store", "glyph/storefront")
                     .Named("NotEnoughGoToStore")
                     .AlignSelf(Align::Center)
                     .OnClick(view, &NotEnoughCurrencyPopUpView::GoToStore))
              .MinWidth(960.0f),
          CloseButton().OnClick(view, &NotEnoughCurrencyPopUpView::Close));
}

auto ViewControllerFactory::CreateNotEnoughCurrencyPopUp(std::shared_ptr<const CurrencyData> currencyData,
                                                         int price, std::string actionName) const
    -> Made<NotEnoughCurrencyPopUpController> {
    auto popUp = std::make_shared<NotEnoughCurrencyPopUpController>(_uiContext);
    // Filled before it is returned, so the caller can present the pop-up straight away.
    popUp->Setup(_gameContext, std::move(actionName), std::move(currencyData), price);
    return popUp;
}

void NotEnoughCurrencyPopUpController::Setup(GameContext& game, std::string,
                                             std::shared_ptr<const CurrencyData> currencyData, int price) {
    gameContext = &game;
    const ConfigDatabase& database = *game.configDatabase;
    // Without a currency nothing is held, and neither branch below applies.
    const int held = currencyData ? game.privateProfile->userWallet.GetCurrencyAmount(currencyData->id) : 0;
    // Not clamped: a price already covered offers the smallest packs.
    const int shortfall = price - held;
    NotEnoughCurrencyPopUpModel model;
    // Compares pointers, not ids: the caller has to pass the database's own object, as an equal
    // copy would not match. For a currency that is neither of the two, the model stays empty and
    // `GoToStore` is not set here.
    if (currencyData && currencyData == database.SoftCurrencyData()) {
        model = {LocalizedText(NotEnoughSoftTitleKey),
                 LocalizedText(NoCurrencySoftMessageKey, Utils::FormatNumber(shortfall)),
                 MockPacks(game, PackCategory::Soft, shortfall)};
        // Captures the bare pointer because the closure is a member of this controller. A shared
        // pointer would make the controller keep itself alive.
        GoToStore = [this] { ShowStore("NotEnoughCurrencyPopUp.SoftCurrency", "Soft"); };
    } else if (currencyData && currencyData == database.HardCurrencyData()) {
        model = {LocalizedText(NotEnoughHardTitleKey),
                 LocalizedText(NoCurrencyHardMessageKey, Utils::FormatNumber(shortfall)),
                 MockPacks(game, PackCategory::Hard, shortfall)};
        GoToStore = [this] { ShowStore("NotEnoughCurrencyPopUp.HardCurrency", "Hard"); };
    }
    _view->Setup(model);
}

std::vector<StoreModel::Pack> NotEnoughCurrencyPopUpController::MockPacks(const GameContext& game,
                                                                          PackCategory category,
                                                                          int shortfall) {
    // The map sorts the packs by the amount of their first reward, with 0 for a pack without
    // rewards. Of two packs with the same amount, the later one in the catalogue stays.
    std::map<int, StoreModel::Pack> byReward;
    for (const auto& pack : game.configDatabase->Packs()) {
        if (pack->category != category) continue;
        const auto& rewards = pack->config->rewards;
        byReward.insert_or_assign(rewards.empty() ? 0 : rewards.front().amount, GetPackModel(game, *pack));
    }
    std::vector<StoreModel::Pack> packs;
    for (const auto& [reward, pack] : byReward) {
        // Takes the smallest packs that cover the shortfall, in rising order. With rewards of 100,
        // 250 and 600 and a shortfall of 180, 100 is passed over and the choice begins at 250.
        // With a shortfall of 900 none is left, and 600 is offered alone.
        if (reward < shortfall) continue;
        packs.push_back(pack);
        if (packs.size() == MaxPacks) break;
    }
    // None is enough: the largest comes nearest. A catalogue without the category offers nothing.
    if (packs.empty() && !byReward.empty()) packs.push_back(byReward.rbegin()->second);
    return packs;
}

StoreModel::Pack NotEnoughCurrencyPopUpController::GetPackModel(const GameContext& game,
                                                                const StorePackData& pack) {
    StoreModel::Pack model;
    model.Id = pack.id;
    model.Category = pack.category;
    model.Picture = pack.picture;
    model.Title = pack.Title();
    model.Reward = StoreController::GetPackReward(pack);
    model.Price = StoreUtils::GetFormattedPrice(game, pack);
    const auto& cost = pack.BuyInfo().currencyCost;
    // The price gets an icon only when the pack is best paid for with in-game currency. If the
    // cost names several currencies, the icon is that of the first, and the check for an empty
    // cost guards the access to it.
    if (Store::GetBestCurrencyForBuyable(pack) == StoreCurrency::InGameCurrency && !cost.empty()) {
        if (const auto currency = game.configDatabase->Currencies().Get(cost.begin()->first))
            model.PriceIcon = currency->icon;
    }
    model.Discount = StoreController::GetPackDiscount(pack);
    model.BestOffer = StoreController::GetBestOfferLabel(pack);
    model.MostPopular = StoreController::GetMostPopularLabel(pack);
    return model;
}

void NotEnoughCurrencyPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnClickPack.Subscribe([this](IStoreItem& item) { PurchasePack(item); });
    _subscriptions += _view->OnClose.Subscribe([this] { Close(); });
    _subscriptions += _view->OnGoToStore.Subscribe([this] { CallStore(); });
}

void NotEnoughCurrencyPopUpController::PurchasePack(IStoreItem& item) {
    // One order at a time: further presses are ignored until the running order has answered.
    if (_buying) return;
    GameContext& game = *gameContext;
    game.menuAudioPlayer->MainClick();
    const auto pack = game.configDatabase->Packs().Get(item.PackId());
    if (!pack) return;
    // Set after the lookup, since an unknown pack starts no order and nothing would clear the flag
    // again. Set before `Buy`, so that an answer given during the call is not overwritten.
    _buying = true;
    const PurchaseAnalyticsCommonArgs args{.purchaseItemId = item.PackId(),
                                           .kind = std::string(EnumName(pack->category)),
                                           .location = "NotEnoughCurrencyPopup",
                                           .buyable = pack,
                                           .store = game.store,
                                           .database = game.configDatabase};
    StoreUtils::Buy(
        game, _uiContext, pack, args,
        [self = Share(this), bought = item.OnBuy()](OrderError error, StoreCurrency currency,
                                                    bool confirmedPopup) {
            self->_buying = false;
            // A confirmed purchase with in-game currency closes the pop-up and then runs the
            // tile's callback. Other confirmed outcomes close it without the callback. An
            // unconfirmed one leaves it open for another try, unless the currency ran short.
            if (error == OrderError::None && currency != StoreCurrency::Iap && confirmedPopup) {
                self->ClosePopUp();
                if (bought) bought();
            } else if (error == OrderError::NotEnoughCurrency || confirmedPopup) {
                // Short of the pack's own price, a pop-up for that currency takes this one's place.
                self->ClosePopUp();
            }
        },
        PurchaseContext::Context::Default);
}

void NotEnoughCurrencyPopUpController::Close() {
    gameContext->menuAudioPlayer->MainClick();
    ClosePopUp();
}

void NotEnoughCurrencyPopUpController::CallStore() {
    gameContext->menuAudioPlayer->MainClick();
    ClosePopUp();
    // Empty when `Setup` recognised no currency; the button then just closes the pop-up. Closing
    // comes first because `ShowStore` looks at the state that is current afterwards.
    if (GoToStore) GoToStore();
}

void NotEnoughCurrencyPopUpController::ShowStore(const char* comingFrom, const char* section) {
    Navigator& navigator = *_uiContext.navigator;
    // Over the store itself, closing the pop-up has uncovered it already.
    if (navigator.CurrentState() == GameStateId::Store) return;
    gameContext->menuAudioPlayer->MainClick();
    // Passes on where the player came from and which section to show, matching the currency that
    // was short.
    navigator.PushState(GameStateId::Store, std::make_shared<StoreStateParams>(comingFrom, section));
}

}  // namespace velkor
