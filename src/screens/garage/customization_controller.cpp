/*
 * Runs the screen on which the player previews, buys and equips patterns, decals and paints for
 * owned cars. The selection is a car, a tab and a look id, where an empty id stands for no look of
 * that type. Clicking a look changes only the selection and the preview on the garage car;
 * equipping waits for the button and the answer of a popup or the purchase flow. Setup resets the
 * whole state and runs again for a change of car and for a resync, so code that resumes after a
 * wait cannot rely on the selection it started from.
 */
#include "screens/garage/customization_controller.h"

#include <algorithm>

#include "art/showroom/garage_car_visual_controller.h"
#include "data/config_database.h"
#include "engine/core/letter_case.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/garage_purchase_flow.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr const char* EquipConfirmationTitleKey = "customization.equip_confirmation_title";
constexpr const char* EquipConfirmationMessageKey = "customization.equip_confirmation_message";
constexpr const char* LeaveConfirmationEquipMessageKey = "customization.leave_confirmation_equip_message";
constexpr const char* LeaveConfirmationPurchaseMessageKey =
    "customization.leave_confirmation_purchase_message";
constexpr const char* EquipConfirmKey = "general.confirm";
constexpr const char* EquipCancelKey = "general.cancel";

using ItemModel = CustomizationItemModel;

// What is neither pattern nor decal counts as paint, so a new kind of look needs its own test here
// as well as a branch in CreateViewModel.
CustomizationType TypeOf(const CustomizationData& data) {
    if (dynamic_cast<const PatternData*>(&data)) return CustomizationType::Pattern;
    if (dynamic_cast<const DecalData*>(&data)) return CustomizationType::Decal;
    return CustomizationType::Paint;
}

// The item for wearing no look of this type. It counts as owned, so it never leads to a purchase,
// and it is equipped when the car has no active look of the type.
ItemModel CreateEmptyModelForType(const CarItem& car, CustomizationType type, UniqueId selected) {
    return {.owned = true,
            .equipped = car.GetActiveCustomizationIdForType(type).IsEmpty(),
            .selected = selected.IsEmpty()};
}

}  // namespace

auto ViewControllerFactory::CreateCustomizationController(CustomizationType tabToOpen, UniqueId selectedCarId,
                                                          IGarageCarVisualController& garageCar) const
    -> Made<CustomizationViewController> {
    auto controller = std::make_shared<CustomizationViewController>(_uiContext);
    controller->Setup(_gameContext, tabToOpen, selectedCarId, garageCar);
    return controller;
}

// Gives the order that the arrows step through: low tiers first and, within a tier, falling power
// at full upgrade. Cars with (tier, power) of (1, 900), (0, 400), (1, 1200) come out as (0, 400),
// (1, 1200), (1, 900).
std::vector<std::shared_ptr<const CarItem>> CustomizationViewController::OrderCars() const {
    std::vector<std::shared_ptr<const CarItem>> cars;
    std::ranges::copy_if(_gameContext->privateProfile->inventory.GetAllCars(), std::back_inserter(cars),
                         [](const auto& car) { return car->Owned(); });
    const CarPartsData& parts = _gameContext->configDatabase->GetCarPartsData();
    std::ranges::stable_sort(cars, [&parts](const auto& a, const auto& b) {
        if (a->Data()->config->tier != b->Data()->config->tier)
            return a->Data()->config->tier < b->Data()->config->tier;
        return parts.GetPower(a->MaxedAttributes()) > parts.GetPower(b->MaxedAttributes());
    });
    return cars;
}

// The order of steps matters. The index has to fit the new list before the looks are read, and the
// tab has to be set before RefreshCustomizationId, which takes the look equipped on that tab.
// CreateViewModel reads all of these and so comes last.
void CustomizationViewController::Setup(GameContext& gameContext, CustomizationType tabToOpen,
                                        UniqueId carToOpen, IGarageCarVisualController& garageCar) {
    _gameContext = &gameContext;
    _garageCar = &garageCar;
    _carItems = OrderCars();
    const auto found = std::ranges::find(_carItems, carToOpen, &CarItem::GetUniqueId);
    if (found == _carItems.end()) throw std::out_of_range("customization is for an owned car");
    _selectedCarIndex = static_cast<size_t>(found - _carItems.begin());
    RefreshActiveLooks();
    _selectedType = tabToOpen;
    RefreshCustomizationId();
    _view->Setup(CreateViewModel());
}

CustomizationViewModel CustomizationViewController::CreateViewModel() const {
    const ConfigDatabase& database = *_gameContext->configDatabase;
    const CarItem& car = *SelectedCar();
    const UniqueId soft = database.SoftCurrencyData()->id;
    CustomizationViewModel model{
        .patterns = {CreateEmptyModelForType(car, CustomizationType::Pattern, _selectedCustomizationId)},
        .decals = {CreateEmptyModelForType(car, CustomizationType::Decal, _selectedCustomizationId)},
        .paints = {CreateEmptyModelForType(car, CustomizationType::Paint, _selectedCustomizationId)},
        .selectedTab = _selectedType,
        .selectedCustomizationId = _selectedCustomizationId,
        .showArrows = _carItems.size() > 1,
    };
    for (const CarCustomization& entry : car.customizations) {
        const CustomizationData& data = *entry.data;
        const CustomizationConfig& config = *data.config;
        // The first line of the price that the look is sold at, as the rule that sells it reads it.
        const PurchaseRules::LookOnSale sold = PurchaseRules::LookFor(car, data);
        GenericCurrency price;
        // begin() may be dereferenced only when the cost has a line. A look without a price, or
        // with an empty cost, keeps the default GenericCurrency.
        if (sold.price && !sold.price->BuyInfo().currencyCost.empty()) {
            const auto& [currency, amount] = *sold.price->BuyInfo().currencyCost.begin();
            price = {currency, amount};
        }
        // Whatever is not soft currency gets the hard currency's icon. The required level is
        // stored counting from 0 and shown counting from 1, so 4 in the config becomes 5.
        ItemModel item{
            .id = data.id,
            .rarityColor = database.GetRarityColor(config.rarity),
            .price = price.amount,
            .currencyIcon =
                (price.id == soft ? database.SoftCurrencyData() : database.HardCurrencyData())->icon,
            .owned = entry.owned,
            .locked = !sold.levelReached,
            .requiredCarLevel = config.requiredCarLevel + 1,
            .selected = data.id == _selectedCustomizationId,
            .rarity = config.rarity};
        const CustomizationType type = TypeOf(data);
        item.equipped = car.GetActiveCustomizationIdForType(type) == data.id;
        if (const auto* pattern = dynamic_cast<const PatternData*>(&data)) {
            item.icon = pattern->uiIcon;
            model.patterns.push_back(item);
        } else if (const auto* decal = dynamic_cast<const DecalData*>(&data)) {
            item.icon = decal->uiIcon;
            item.color = decal->decalColor;
            model.decals.push_back(item);
        } else if (const auto* paint = dynamic_cast<const PaintData*>(&data)) {
            item.color = paint->color;
            item.paintType = paint->paintType;
            item.gradientLeftColor = paint->gradientLeft;
            item.gradientRightColor = paint->gradientRight;
            model.paints.push_back(item);
        }
    }
    // The empty items lead, with the lowest keys of all.
    const auto byRarity = [](const ItemModel& a, const ItemModel& b) { return a.rarity < b.rarity; };
    // Sorting from the second element keeps the empty item first; the + 1 is valid because the
    // initializer above puts that item into each list. Paints go by type, then by rarity: (type 1,
    // rarity 0), (0, 2), (0, 1) become (0, 1), (0, 2), (1, 0).
    std::stable_sort(model.paints.begin() + 1, model.paints.end(),
                     [](const ItemModel& a, const ItemModel& b) {
                         return a.paintType != b.paintType ? a.paintType < b.paintType : a.rarity < b.rarity;
                     });
    std::stable_sort(model.patterns.begin() + 1, model.patterns.end(), byRarity);
    std::stable_sort(model.decals.begin() + 1, model.decals.end(), byRarity);
    return model;
}

void CustomizationViewController::Present(bool wasOnScreen) {
    AViewController::Present(wasOnScreen);
    RefreshActiveLooks();
    _garageCar->ShowCarVisualInstance();
}

void CustomizationViewController::Dismiss() {
    AViewController::Dismiss();
    _garageCar->HideCarVisualInstance();
}

void CustomizationViewController::RegisterViewEvents() {
    CustomizationView& view = *_view;
    _subscriptions += view.OnButtonClicked.Subscribe([this] { OnButtonClicked(); });
    _subscriptions += view.OnLeftArrowCLicked.Subscribe([this] { OnArrowClicked(-1); });
    _subscriptions += view.OnRightArrowCLicked.Subscribe([this] { OnArrowClicked(1); });
    _subscriptions +=
        view.OnCustomizationClicked.Subscribe([this](UniqueId id) { OnCustomizationClicked(id); });
    _subscriptions += view.OnTabClicked.Subscribe([this](CustomizationType type) { OnTabClicked(type); });
    _subscriptions += _gameContext->OnResync.Subscribe([this] { OnResync(); });
}

// A null pointer means no look of that type. All three are set together, so a caller also has to
// pass the looks it does not want to change.
void CustomizationViewController::RefreshCar(const PatternData* pattern, const DecalData* decal,
                                             const PaintData* paint) {
    _garageCar->SetCarVisual(*SelectedCar()->Data(), {pattern, decal, paint});
    _garageCar->ShowCarVisualInstance();
}

void CustomizationViewController::RefreshActiveLooks() {
    const CarItem& car = *SelectedCar();
    RefreshCar(car.activePattern.get(), car.activeDecal.get(), car.activePaint.get());
}

void CustomizationViewController::RefreshCustomizationId() {
    _selectedCustomizationId = SelectedCar()->GetActiveCustomizationIdForType(_selectedType);
}

// Returns null for the empty id, which callers treat as no look. Paint leaves the switch for the
// shared return at the end, so every path returns a value.
std::shared_ptr<const CustomizationData> CustomizationViewController::FindCustomization(
    CustomizationType type, UniqueId id) const {
    if (id.IsEmpty()) return nullptr;
    const ConfigDatabase& database = *_gameContext->configDatabase;
    switch (type) {
        case CustomizationType::Pattern: return database.Patterns().Get(id);
        case CustomizationType::Decal: return database.Decals().Get(id);
        case CustomizationType::Paint: break;
    }
    return database.Paints().Get(id);
}

// Drops the preview of the tab being left: the car goes back to its equipped looks. The type is
// set first because RefreshCustomizationId reads it.
void CustomizationViewController::OnTabClicked(CustomizationType type) {
    _selectedType = type;
    RefreshActiveLooks();
    RefreshCustomizationId();
    _view->ChangeTab(type, _selectedCustomizationId);
}

// Previews the clicked look on the open tab together with the equipped looks of the other two. The
// local preview holds the shared pointer until the function returns, which keeps the raw pointer
// taken from it valid through RefreshCar. For the empty id it is null, dynamic_cast passes the
// null on, and the car is shown without that look.
void CustomizationViewController::OnCustomizationClicked(UniqueId id) {
    _selectedCustomizationId = id;
    const CarItem& car = *SelectedCar();
    const auto preview = FindCustomization(_selectedType, id);
    const auto* pattern = _selectedType == CustomizationType::Pattern
                              ? dynamic_cast<const PatternData*>(preview.get())
                              : car.activePattern.get();
    const auto* decal = _selectedType == CustomizationType::Decal
                            ? dynamic_cast<const DecalData*>(preview.get())
                            : car.activeDecal.get();
    const auto* paint = _selectedType == CustomizationType::Paint
                            ? dynamic_cast<const PaintData*>(preview.get())
                            : car.activePaint.get();
    RefreshCar(pattern, decal, paint);
    _view->ChangeSelectedCustomization(_selectedType, id);
}

// Turns the popup's callback into a task that can be awaited. The callback holds its own copy of
// answer, since this function returns without waiting for the player.
Task<bool> CustomizationViewController::ConfirmEquip() {
    const TaskSource<bool> answer;
    _uiContext.popUpManager->ShowPopUp(_gameContext->factory->CreateConfirmationPopUp(
        LetterCase::Upper(LocalizedText(EquipConfirmationTitleKey)),
        LetterCase::Upper(LocalizedText(EquipConfirmationMessageKey)), LocalizedText(EquipConfirmKey),
        LocalizedText(EquipCancelKey), [answer](bool confirmed) { answer.SetResult(confirmed); }));
    return answer.GetTask();
}

// Equips the selected look, buying it first if it is not owned yet. A refused popup, a missing
// price or a failed purchase ends the coroutine before anything is equipped.
Task<> CustomizationViewController::OnButtonClicked() {
    const auto self = Share(this);  // popups and the store answer later
    GameContext& game = *_gameContext;
    // What was pressed for, whatever a resync under the popups selects meanwhile.
    const auto car = SelectedCar();
    const UniqueId carId = car->GetUniqueId();
    const UniqueId id = _selectedCustomizationId;
    const CustomizationType type = _selectedType;
    const auto entry =
        std::ranges::find_if(car->customizations, [id](const auto& c) { return c.data->id == id; });
    // Only the empty id may go on without an entry. entry can then be the end iterator, so the
    // test below checks IsEmpty first and does not read through it.
    if (!id.IsEmpty() && entry == car->customizations.end()) co_return;

    bool done = false;
    if (id.IsEmpty() || entry->owned) {
        if (!co_await ConfirmEquip()) co_return;
        done = true;
    } else {
        const auto buyable = PurchaseRules::LookFor(*car, *entry->data).price;
        if (!buyable) co_return;
        done = co_await GaragePurchaseFlow::BuyCustomization(game, _uiContext, buyable, type);
    }
    if (!done) co_return;
    // The profile's own car takes the look, whatever item a reconnect meanwhile put in its place.
    game.Actions().EquipCustomization(carId, id, type);
    // The look is equipped by now in any case; the view is touched only if it still shows the same
    // car and tab, as either may have changed during the wait.
    if (IsPresenting() && SelectedCar()->GetUniqueId() == carId && _selectedType == type)
        _view->RefreshEquippedItem(type, id);
}

// Asks before a previewed look is abandoned and hands the answer to the callback; it neither buys
// nor equips. If the look is locked or already equipped there is nothing to ask, and the callback
// runs at once with true. Callers therefore have to cope with a callback that runs before this
// returns as well as one that runs later.
void CustomizationViewController::CancelConfirmation(std::function<void(bool)> confirmed) {
    const CarItem& car = *SelectedCar();
    const auto customization = FindCustomization(_selectedType, _selectedCustomizationId);
    const bool locked = customization && !PurchaseRules::LookFor(car, *customization).levelReached;
    // The empty look has no data and counts as owned, so leaving it brings up the equip message
    // and not the purchase one.
    const bool owned = !customization || car.IsCustomizationOwned(_selectedCustomizationId);
    if (locked || _selectedCustomizationId == car.GetActiveCustomizationIdForType(_selectedType))
        return confirmed(true);
    _uiContext.popUpManager->ShowPopUp(_gameContext->factory->CreateConfirmationPopUp(
        LetterCase::Upper(LocalizedText(EquipConfirmationTitleKey)),
        LetterCase::Upper(
            LocalizedText(owned ? LeaveConfirmationEquipMessageKey : LeaveConfirmationPurchaseMessageKey)),
        LocalizedText(EquipConfirmKey), LocalizedText(EquipCancelKey), std::move(confirmed)));
}

void CustomizationViewController::OnArrowClicked(int step) {
    CancelConfirmation([self = Share(this), step](bool confirmed) {
        // The answer can arrive after the screen has been dismissed; running Setup then would show
        // the garage car again through RefreshCar.
        if (!confirmed || !self->IsPresenting()) return;
        const auto count = static_cast<int>(self->_carItems.size());
        // Wraps at both ends. In C++ the result of % takes the sign of the dividend, so with 3
        // cars, index 0 and step -1 the inner part is -1, adding 3 gives 2, and the outer % leaves
        // 2. From index 2, step 1 gives 0. The casts to int keep the sum signed, which this relies
        // on.
        const int index = ((static_cast<int>(self->_selectedCarIndex) + step) % count + count) % count;
        self->Setup(*self->_gameContext, self->_selectedType,
                    self->_carItems[static_cast<size_t>(index)]->GetUniqueId(), *self->_garageCar);
    });
}

// Runs the full Setup, which reads the owned cars again and drops a look that was only previewed.
// The active car has to be an owned one, or Setup throws.
void CustomizationViewController::OnResync() {
    // As the game has always done: a resync shows the active car, on the same tab.
    Setup(*_gameContext, _selectedType, _gameContext->privateProfile->activeCarId, *_garageCar);
}

}  // namespace velkor
