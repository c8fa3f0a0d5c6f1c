/*
 * Turns one reward into the texts, sprites and colours of its card. A controller's `GetViewModel`
 * looks the reward's `currencyId` up in the catalogue, adds what the player's profile knows, and
 * the view's `Setup` puts the result into its controls. An id that the catalogue cannot resolve
 * still gives a model, with the amounts filled in and the rest at its defaults. The factory
 * operations at the end decide which controller class, and so which layout and which fixed choice,
 * a caller gets.
 */
#include "screens/rewards/reward_cards.h"

#include <algorithm>

#include "art/pictures/catalogue_pictures.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "foundation/text/string_formatter.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"

namespace velkor {

// Currency.

void CurrencyRewardView::Setup(const CurrencyRewardViewModel& model) {
    labelAmount->SetText(model.amount);
    labelCurrencyName->SetText(model.currencyName);
    iconCurrency->SetSprite(model.currencySprite);
    Toggle(toggleableObjects, model.currencyType);
}

void CurrencyRewardController::AttachViewTo(UIRect& parent) {
    _view->Owner().SetParent(&parent.Owner(), Keep::WorldPose);
}

CurrencyRewardViewModel CurrencyRewardController::GetViewModel() {
    // The amount is set before the lookup, so a currency that is not found still shows how much
    // was given, with an empty name and sprite and the default type, `Soft`.
    CurrencyRewardViewModel model{.amount =
                                      StringFormatter::FormatAmount(_reward.amount, ShowFormattedAmount())};
    if (const auto currency = _gameContext.configDatabase->Currencies().Get(_reward.currencyId)) {
        model.currencyName = currency->Title(_reward.amount);
        model.currencySprite = currency->icon;
        model.currencyType = currency->type;
    }
    return model;
}

// Blueprints.

void BlueprintProgressBar::Setup(int current, int total) {
    // The text shows the true count even when it passes the total: 50 of 40 reads "50/40" over a
    // full bar.
    labelProgress->SetText(fmt::format("{}/{}", current, total));
    // Capping `current` keeps the share at 1 or below: 12 of 40 gives 0.3, and 50 of 40 gives 1.
    // The floor of 1 under the divisor keeps a total of 0 from dividing by zero; the share is then
    // 0.
    slider->SetNormalizedValue(static_cast<float>(std::min(current, total)) /
                               static_cast<float>(std::max(total, 1)));
}

void BlueprintRewardView::Setup(const BlueprintRewardViewModel& model) {
    labelAmount->SetText(StringFormatter::FormatAmount(model.amount, true));
    labelCarName->SetText(model.carName);
    imageRarityBar->SetColor(model.colorRarity);
    iconCar->SetSprite(model.iconCar);
    iconCategory->SetSprite(model.iconCategory);
    // The optional is read only when it holds a value. Without one the bar keeps its old contents
    // and is hidden by the line below, so a model without progress must leave the optional empty
    // rather than set it to 0 of 0.
    if (model.blueprintProgress)
        progressBar->Setup(model.blueprintProgress->currentAmount, model.blueprintProgress->totalAmount);
    progressBar->Owner().SetActive(model.blueprintProgress.has_value());
}

BlueprintRewardViewModel BlueprintRewardController::GetViewModel() {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const PrivateProfile& profile = *_gameContext.privateProfile;
    BlueprintRewardViewModel model{.amount = _reward.amount};
    const auto car = database.GetCarFromBlueprintID(_reward.currencyId);
    // No car has this blueprint: the card has only its amount. `RewardController::Setup` checks
    // for the same case beforehand and makes no card at all.
    if (!car) return model;

    // `item` below is an iterator into this list, so the list has to stay in scope until the
    // picture is chosen.
    const auto cars = profile.inventory.GetAllCars();
    // Matches by the catalogue id of the car, since the inventory holds the player's own car
    // objects and not the catalogue's entries.
    const auto item = std::ranges::find(cars, car->id, [](const auto& each) { return each->Data()->id; });
    // The bar needs both the screen's choice and a car found in the inventory; the counts are
    // worked out from that car, so a car that is missing there gets no bar.
    if (item != cars.end() && ShowProgressBar()) {
        // A car at its top level takes no more blueprints, and shows no bar for them.
        const auto [held, needed] = CarThumbnailViewModelFactory::GetBlueprints(_gameContext, **item);
        // A negative `needed` means that there is no next step to count towards, and leaves the
        // optional empty. With 12 held and 40 needed the card shows "12/40".
        if (needed >= 0) model.blueprintProgress = BlueprintProgress{held, needed};
    }
    // The car as the player dressed it, as on the other cards; a car not in the garage wears the catalogue's.
    model.iconCar = item != cars.end() ? CarPicture(**item) : car->icon;
    model.iconCategory = database.GetCarCategory().GetCategoryIcon(car->config->category);
    model.colorRarity = database.ColorPerTier().GetColorForTier(car->config->tier);
    model.carName = car->Title();
    return model;
}

// Upgrade kits.

void UpgradeKitRewardView::Setup(const UpgradeKitRewardViewModel& model) {
    labelTotalAmount->SetText(StringFormatter::FormatAmount(model.totalAmount, true));
    labelAmountGained->SetText(StringFormatter::FormatAmount(model.amountGained, true));
    labelCarPartName->SetText(model.carPartName);
    iconUpgradeKit->SetSprite(model.iconUpgradeKit);
    iconCategory->SetSprite(model.iconCategory);
    imageBadge->SetSprite(model.spriteBadge);
    // A badge that repeats the category's mark would show it twice.
    imageBadge->Owner().SetActive(!model.spriteBadge.empty() && model.spriteBadge != model.iconCategory);
    imageRarityBar->SetColor(model.colorRarityBar);
    // The total's label is filled in either way; this alone decides whether the player sees it.
    containerTotalAmount->SetActive(model.showTotalAmount);
    // The glow is optional in the layout and in the data. If the kit names no sprite, the picture
    // keeps what the template gave it.
    if (glowRarity && !model.spriteGlowRarity.empty()) glowRarity->SetSprite(model.spriteGlowRarity);
}

UpgradeKitRewardViewModel UpgradeKitRewardController::GetViewModel() {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    // The total is the wallet's balance at this moment, and the gain is not added to it. The
    // reward must therefore be paid before the model is built for the total to include it: a
    // wallet of 14 that was paid 3 shows 17.
    UpgradeKitRewardViewModel model{
        .amountGained = _reward.amount,
        .totalAmount = _gameContext.privateProfile->userWallet.GetCurrencyAmount(_reward.currencyId),
        .showTotalAmount = ShowTotalAmount()};
    // The cast gives null both for an id that is not found and for a currency that is not an
    // upgrade kit, so the one check below covers the two cases.
    const auto kit = std::dynamic_pointer_cast<UpgradeKitData>(database.Currencies().Get(_reward.currencyId));
    if (!kit) return model;
    model.carPartName = kit->Title();
    model.iconUpgradeKit = kit->icon;
    model.iconCategory = database.GetCarCategory().GetCategoryIcon(kit->category);
    model.spriteBadge = kit->spriteBadge;
    model.spriteGlowRarity = kit->spriteGlowRarity;
    model.colorRarityBar = kit->colorRarity;
    return model;
}

// The factory's operations.

auto ViewControllerFactory::CreateCurrencyRewardController(UIRect& root, const CurrencyReward& reward) const
    -> Made<CurrencyRewardController> {
    // The last argument is the card's `ShowFormattedAmount`, off on the plain card and on in the
    // offer's layout.
    return Make<CurrencyRewardController>(root, reward, false);
}

auto ViewControllerFactory::CreateBlueprintRewardController(UIRect& root, const BlueprintReward& reward,
                                                            bool showProgressBar) const
    -> Made<BlueprintRewardController> {
    return Make<BlueprintRewardController>(root, reward, showProgressBar);
}

auto ViewControllerFactory::CreateUpgradeKitRewardController(UIRect& root, const UpgradeKitReward& reward,
                                                             bool showTotalAmount) const
    -> Made<UpgradeKitRewardController> {
    return Make<UpgradeKitRewardController>(root, reward, showTotalAmount);
}

auto ViewControllerFactory::CreateOfferCurrencyRewardController(UIRect& root,
                                                                const CurrencyReward& reward) const
    -> Made<CurrencyRewardController> {
    // No choice is passed here: `RewardCardIn` fixes it along with the layout's name. Callers see
    // the base controller's type, so they need not know which layout they hold.
    return Make<OfferCurrencyRewardController>(root, reward);
}

auto ViewControllerFactory::CreateOfferBlueprintRewardController(UIRect& root,
                                                                 const BlueprintReward& reward) const
    -> Made<BlueprintRewardController> {
    // This layout fixes the progress bar to off, whatever the caller's display options say.
    return Make<OfferBlueprintRewardController>(root, reward);
}

auto ViewControllerFactory::CreateGachaDetailsCurrencyRewardController(UIRect& root,
                                                                       const CurrencyReward& reward) const
    -> Made<CurrencyRewardController> {
    // Currencies in a chest's details use the plain card, so their amounts are formatted as on
    // that card and not as in an offer.
    return CreateCurrencyRewardController(root, reward);
}

auto ViewControllerFactory::CreateGachaDetailsBlueprintRewardController(UIRect& root,
                                                                        const BlueprintReward& reward) const
    -> Made<BlueprintRewardController> {
    // Unlike the offer's card, this one has the progress bar switched on.
    return Make<GachaDetailsBlueprintRewardController>(root, reward);
}

auto ViewControllerFactory::CreateGachaDetailsUpgradeKitRewardController(UIRect& root,
                                                                         const UpgradeKitReward& reward) const
    -> Made<UpgradeKitRewardController> {
    return Make<GachaDetailsUpgradeKitRewardController>(root, reward);
}

}  // namespace velkor
