#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/economy/store_pack_data.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "screens/game/game_context.h"
#include "screens/store/store_model.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class IStoreItem;
class Label;
class PackItem;
struct CurrencyData;

struct NotEnoughCurrencyPopUpModel {
    NotEnoughCurrencyPopUpModel(std::string title = {}, std::string header = {},
                                std::vector<StoreModel::Pack> packs = {})
        : Title(std::move(title)), Header(std::move(header)), Packs(std::move(packs)) {}

    std::string Title, Header;
    std::vector<StoreModel::Pack> Packs;  ///< by reward, the smallest first
};

/// How much of a currency is missing, and up to three packs of it to buy on the spot.
class NotEnoughCurrencyPopUpView final : public AView<NotEnoughCurrencyPopUpModel> {
public:
    using TemplatePackItem = void (*)(PackItem&);

    /// Fills one slot of `packsParent` a pack; the slots left over hide.
    void Setup(const NotEnoughCurrencyPopUpModel& model) override;

    void Close() { OnClose(); }
    void GoToStore() { OnGoToStore(); }
    void OnClick(IStoreItem& item) { OnClickPack(item); }

    std::map<PackCategory, TemplatePackItem> TemplatePackItemPerPackCategory;
    Ref<Label> title, header;
    Ref<UIRect> packsParent;
    Event<IStoreItem&> OnClickPack;
    Event<> OnClose, OnGoToStore;
};

void BuildNotEnoughCurrencyPopUpView(NotEnoughCurrencyPopUpView& view);

class INotEnoughCurrencyPopUpController {
public:
    virtual ~INotEnoughCurrencyPopUpController() = default;
    virtual void Setup(GameContext& gameContext, std::string actionName,
                       std::shared_ptr<const CurrencyData> currencyData, int price) = 0;
};

/// Offers the packs of soft or hard currency that cover a shortfall and buys one in place through the game's
/// purchase path, or leads to that currency's section of the store. A second pack is not started while one
/// is being bought.
class NotEnoughCurrencyPopUpController final : public AViewController<NotEnoughCurrencyPopUpView>,
                                               public INotEnoughCurrencyPopUpController {
public:
    static constexpr std::string_view NotEnoughSoftTitleKey = "store.not_enough_soft";
    static constexpr std::string_view NotEnoughHardTitleKey = "store.not_enough_hard";
    static constexpr std::string_view NoCurrencySoftMessageKey = "store.no_currency_message_soft";
    static constexpr std::string_view NoCurrencyHardMessageKey = "store.no_currency_message_hard";
    static constexpr size_t MaxPacks = 3;

    explicit NotEnoughCurrencyPopUpController(UIContext& uiContext) : AViewController(uiContext) {}

    /// `price` is the whole price, in units of that currency; `actionName` is not shown.
    void Setup(GameContext& gameContext, std::string actionName,
               std::shared_ptr<const CurrencyData> currencyData, int price) override;

    /// The packs of the category that cover `shortfall`, up to three, by reward; or the largest alone when
    /// none does. A later pack of the same reward takes the place of an earlier one.
    static std::vector<StoreModel::Pack> MockPacks(const GameContext& gameContext, PackCategory category,
                                                   int shortfall);
    static StoreModel::Pack GetPackModel(const GameContext& gameContext, const StorePackData& pack);

private:
    void RegisterViewEvents() override;
    void PurchasePack(IStoreItem& item);
    void Close();
    void CallStore();
    void ShowStore(const char* comingFrom, const char* section);

    GameContext* gameContext = nullptr;
    std::function<void()> GoToStore;
    bool _buying = false;
};

}  // namespace velkor
