/*
 * Shows a chest pack with the rewards its chests can give, sells it and leads on to the opening.
 * The controller groups the possible rewards once, in its constructor. GetViewModel() turns the
 * groups into sorted keys with names and colours, the view's Setup() spawns an empty list for each
 * key, and the controller's Setup() fills those lists and asks for a fit. It finds them through
 * ContainersByTier, so the view has to have its model first. The fit itself waits for a late
 * update in which the room has a width.
 */
#include "screens/store/pack_chest_details.h"

#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "data/items/rarity.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/text/label.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/top_bar_controller.h"
#include "screens/rewards/chest_drop_rate_popup.h"
#include "screens/rewards/reward_controller.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/store_controller.h"
#include "screens/store/store_tiles.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "store/store.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

// Gives the end of a localization key from an enumerator's name. The letter passes through
// unsigned char because std::tolower is undefined for the negative values that a plain char may
// hold.
std::string LowerName(auto value) {
    std::string name(EnumName(value));
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

// The view spawns one of these per group through `_tierGroupPrefab`. The rewards container starts
// empty; NextSlot() builds its lines as they are needed.
void BuildChestRewardsListView(ChestRewardsListView& view) {
    using namespace theme;
    // A small padding keeps a chest of three tiers and five cars, at the least scale, within a 16:9 screen.
    Compose(view, Card(Gap::Small,
                       Row(Gap::Small,
                           Block(Color::White).Size(Gap::Small, 40.0f).Rounded(4.0f).Into(view.imageTier),
                           Heading().Wrapping(false).Into(view.labelTierName)),
                       Column(Gap::Small).Into(view.containerRewards))
                      .Padding(Gap::Small));
}

}  // namespace

// Each call counts as one reward placed, so call it exactly once per reward. With five to a line,
// calls 1 to 5 return the same line and the sixth starts another.
UIRect& ChestRewardsListView::NextSlot() {
    using namespace theme;
    // The test uses the count before the increment. On the first call that is 0, so a line is
    // built before `_line` is ever read.
    if (_rewards++ % RewardsPerLine != 0) return *_line;
    if (!_inColumns) {
        _line = Row(Gap::Small).Build(*containerRewards);
    } else {
        // Rows can go straight into the container, which is itself a column. Columns need a row
        // around them to stand side by side; it is built once, with the first column, and aligned
        // to the start so that a short last column begins level with the others.
        if (!_columns) _columns = Row(Gap::Small).AlignY(Align::Start).Build(*containerRewards);
        _line = Column(Gap::Tiny).Build(*_columns);
    }
    return *_line;
}

void ChestRewardsListView::Setup(std::string_view name, Color colour, bool inColumns) {
    labelTierName->SetText(name);
    labelTierName->SetColor(colour);
    imageTier->SetColor(colour);
    // Has to be settled before the first NextSlot(), which chooses between rows and columns by it.
    _inColumns = inColumns;
}

void PackChestDetailsView::Setup(const PackChestDetailsModel& model) {
    _gachaCard->Setup(model.PackModel, nullptr);
    // The screen has a buy button of its own; the tile only shows the pack.
    if (_gachaCard->buyButton) _gachaCard->buyButton->Owner().SetActive(false);
    // A price without a currency icon hides the picture's object instead of leaving an empty one
    // beside the digits.
    _gachaHCPriceIcon->Owner().SetActive(!model.PackModel.PriceIcon.empty());
    _gachaHCPriceIcon->SetSprite(model.PackModel.PriceIcon);
    _gachaTitle->SetText(model.GachaTitle);
    _gachaDescription->SetText(model.GachaDescription);
    _gachaHCPrice->SetText(model.CostHC);
    // A repeated Setup() starts over: the old groups go, and the references to them go too, so no
    // key leads to a destroyed list.
    _containerRewards->DestroyChildren();
    ContainersByTier.clear();
    for (const int key : model.Tiers) {
        auto& group = theme::Spawn(*_containerRewards, _tierGroupPrefab);
        // `at` throws on a key without a name or colour, so a model has to supply both for each
        // entry of Tiers.
        group.Setup(model.TiersNames.at(key), model.ColorsByTier.at(key), model.RewardsInColumns);
        ContainersByTier[key] = Ref<ChestRewardsListView>(group);
    }
}

// Only notes the request: sizes are not known until the new tiles have been laid out, so
// OnLateUpdate() does the work.
void PackChestDetailsView::FitRewards() {
    _fitRewards = true;
}

void PackChestDetailsView::OnLateUpdate() {
    // The room is measured on the parent, because the width of `_rewardsRoom` itself is a result
    // of this method.
    const UIRect* room = _rewardsRoom->ParentRect();
    // The request stays raised while the room has no width yet, and is tried again at the next
    // late update.
    if (!_fitRewards || !room || room->Width() <= 0.0f) return;
    _fitRewards = false;
    // Every tier in view at once where the tiles can still be read so: a tier past the edge of a list that
    // scrolls could read as one the chest lacks. A chest of many kits would shrink them past reading, so its
    // row scrolls instead, and the next tier's edge shows that there is more.
    UIRect& row = *_containerRewards;
    // Back to full scale and laid out afresh before measuring, so the result does not depend on an
    // earlier fit.
    row.SetScale(1.0f);
    row.RebuildLayout();
    const float width = row.Width(), height = row.Height();
    // Either factor can only shrink: a row that fits in a direction gets 1 for it and is not
    // enlarged.
    const float fitWidth = width > room->Width() ? room->Width() / width : 1.0f;
    const float fitHeight = room->Height() > 0.0f && height > room->Height() ? room->Height() / height : 1.0f;
    float scale = std::min(fitWidth, fitHeight);
    // Width may give way to scrolling, height may not, as the list scrolls only sideways. A row of
    // 1500 by 400 in a room of 1000 by 500 would need 0.67 for its width; it gets 0.8 and scrolls.
    // Were its height to need 0.7, the scale would be 0.7, below LeastScale, so that the bottom
    // stays in view.
    if (scale < LeastScale) scale = std::min(LeastScale, fitHeight);
    row.SetScale(scale);
    // The scrolled area takes the width as shown: 1500 at 0.8 makes 1200, which is 200 more than
    // the room and can be scrolled to.
    _rewardsRoom->SetWidth(width * scale);
}

void BuildPackChestDetailsView(PackChestDetailsView& view) {
    using namespace theme;
    // Setup() spawns the groups with this function, so it has to be in place before the first
    // model arrives.
    view._tierGroupPrefab = BuildChestRewardsListView;
    const Node buy = StyledButton(ButtonKind::Primary, {Icon("", 40).Into(view._gachaHCPriceIcon),
                                                        Digits().Into(view._gachaHCPrice)})
                         .Named("PackChestBuy")
                         .MinWidth(280.0f)
                         .OnClick(view, &PackChestDetailsView::Buy);
    const Node header = Row(
        Gap::Medium,
        Column(Gap::Tiny, Title().Into(view._gachaTitle),
               Body().Tint(Colors::Muted).Wrapping().Into(view._gachaDescription))
            .Grow(),
        IconButton("glyph/info").Named("PackChestInfo").OnClick(view, &PackChestDetailsView::ClickButtonInfo),
        buy);
    // Only the tiers' row lies inside the scrolling area; the title, the info button and the buy
    // button stay put above it.
    const Node contents =
        Column(
            Gap::Medium, header, Heading("pack_chest_details.contents").Tint(Colors::Accent),
            HorizontalScroll(
                Area(Row(Gap::Medium).AlignY(Align::Start).At(Anchor::TopLeft).Into(view._containerRewards))
                    .Into(view._rewardsRoom))
                .Grow())
            .Grow()
            .FillHeight();
    Page(view,
         Row(Gap::Large, Widget(BuildChestPackItem).Into(view._gachaCard).AlignSelf(Align::Start), contents)
             .Padding({.top = TopBarRoom})
             .Grow());
}

auto ViewControllerFactory::CreatePackChestDetailsController(UniqueId packId) const
    -> Made<PackChestDetailsController> {
    return Make<PackChestDetailsController>(packId, nullptr);
}

// The pack is looked up once and held. An unknown id leaves it null: there are then no groups, the
// model is empty, and a press on buy does no more than play its click.
PackChestDetailsController::PackChestDetailsController(GameContext& gameContext, UIContext& uiContext,
                                                       UniqueId packId, UIRect* root)
    : ViewController(gameContext, uiContext, root),
      PackId(packId),
      _packData(gameContext.configDatabase->Packs().Get(packId)) {
    // Comes last because it reads `_packData`; GetViewModel() and Setup() both rely on the groups
    // being ready.
    ComputeRewardsByTier();
}

// Works in two passes: the seeds of the pack's chests are first merged by group and id, and the
// sums are then turned into rewards. Merging first gives a reward found in several slots one tile
// instead of several.
void PackChestDetailsController::ComputeRewardsByTier() {
    _rewardsByTier.clear();
    if (!_packData) return;
    const ConfigDatabase& database = *_gameContext.configDatabase;
    OrderedMap<int, OrderedMap<UniqueId, RewardData>> groups;
    for (const RewardData& reward : _packData->config->rewards) {
        // The groups list what the chests hold, so whatever the pack grants directly is left out.
        if (reward.type != RewardType::Gacha) continue;
        const auto* chest = FindValue(database.GetGachaRewards(), reward.id);
        if (!chest) continue;
        for (const auto& slot : chest->rewards) {
            for (const auto& [seed, weight] : slot) {
                // A seed of nothing has no widget to show.
                if (weight < 1 || seed.type == RewardType::NoPrize) continue;
                // Kits are grouped by rarity and blueprints by the tier of their car. Anything
                // else stays under 0, the key that a blueprint pack shows as "T1".
                int key = 0;
                if (seed.type == RewardType::UpgradeKit) {
                    key = ChestDropRatePopupController::GetUpgradeKitRarity(database, seed.id);
                } else if (seed.type == RewardType::Blueprint) {
                    const auto tier = ChestDropRatePopupController::GetBlueprintCarTier(database, seed.id);
                    if (!tier) continue;  // a blueprint of no car
                    key = *tier;
                }
                auto& group = groups[key];
                // A seed met again within its group adds to the amount held: a maxAmount of 10 in
                // one slot and 5 in another make one reward of 15.
                if (RewardData* held = FindValue(group, seed.id)) {
                    held->amount += seed.maxAmount;
                } else {
                    group[seed.id] = RewardData{seed.id, seed.maxAmount, seed.type};
                }
            }
        }
    }
    for (const auto& [key, entries] : groups) {
        // Creates the group before its entries are converted, so it keeps its heading even if none
        // of them yields a reward.
        auto& rewards = _rewardsByTier[key];
        for (const auto& [id, entry] : entries) {
            if (const auto reward = entry.ToReward()) rewards.push_back(*reward);
        }
    }
}

PackChestDetailsModel PackChestDetailsController::GetViewModel() {
    PackChestDetailsModel model;
    if (!_packData) return model;
    const ConfigDatabase& database = *_gameContext.configDatabase;
    for (const auto& [key, rewards] : _rewardsByTier) model.Tiers.push_back(key);
    // The groups come in the order first met, while the view lays its lists out in the order of
    // Tiers.
    std::ranges::sort(model.Tiers);
    // Named by what the pack sells, whatever kind of seed came last.
    const bool byCarTier = _packData->category == PackCategory::ChestBlueprint;
    model.RewardsInColumns = _packData->category == PackCategory::ChestUpgradeKit;
    for (const int key : model.Tiers) {
        model.ColorsByTier[key] = database.ColorPerTier().GetColorForTier(key);
        // In a blueprint pack key 2 reads "T3". Elsewhere the key is a rarity, clamped before the
        // cast so that one above Legendary takes Legendary's name.
        model.TiersNames[key] =
            byCarTier ? fmt::format("T{}", key + 1)
                      : LocalizedText("general.ratity_" + LowerName(static_cast<Rarity>(std::clamp(
                                                              key, 0, static_cast<int>(Rarity::Legendary)))));
    }
    model.PackModel = GetPackModel();
    model.GachaTitle = _packData->Title();
    model.GachaDescription = LocalizedText(_packData->descriptionKey);
    model.CostHC = StoreUtils::GetFormattedPrice(_gameContext, *_packData);
    return model;
}

// Reads `_packData` without a check and relies on GetViewModel() having returned early when there
// is none.
StoreModel::Pack PackChestDetailsController::GetPackModel() const {
    StoreModel::Pack tile;
    tile.Id = _packData->id;
    tile.Category = _packData->category;
    if (!_packData->picture.empty()) tile.Picture = _packData->picture;
    tile.Title = _packData->Title();
    tile.Price = StoreUtils::GetFormattedPrice(_gameContext, *_packData);
    tile.HideUpgradeKitRarity = true;
    const auto& cost = _packData->BuyInfo().currencyCost;
    // Only an in-game price gets an icon, that of the first currency in its cost; the test for an
    // empty cost comes before `begin()` is read.
    if (Store::GetBestCurrencyForBuyable(*_packData) == StoreCurrency::InGameCurrency && !cost.empty()) {
        if (const auto currency = _gameContext.configDatabase->Currencies().Get(cost.begin()->first))
            tile.PriceIcon = currency->icon;
    }
    if (IsChest(_packData->category)) StoreController::AddChestDetails(_gameContext, tile, *_packData);
    // The page's title names the pack; its card says the same, not the chest's shorter name that a
    // blueprint chest and a kit chest share.
    tile.Title = _packData->Title();
    return tile;
}

void PackChestDetailsController::Setup() {
    RewardControllerDisplayOptions options;
    options.showBlueprintProgressBar = true;
    options.showUpgradeKitTotalAmount = true;
    options.layout = RewardControllerDisplayOptions::LayoutType::GachaDetails;
    for (const auto& [key, rewards] : _rewardsByTier) {
        // Matched by key and not by position, because the view holds the groups sorted and
        // `_rewardsByTier` does not.
        const Ref<ChestRewardsListView>* group = FindValue(_view->ContainersByTier, key);
        if (!group) continue;
        for (const Reward& reward : rewards)
            PresentChild(
                _gameContext.factory->CreateRewardController(reward, (*group)->NextSlot(), &options));
    }
    // Asked for after the last tile is placed, since the fit measures the whole row.
    _view->FitRewards();
}

void PackChestDetailsController::RegisterViewEvents() {
    // Not the base's: the screen keeps what it was made with across a reconnect.
    _subscriptions += _view->OnBuy.Subscribe([this] { OnClick(); });
    _subscriptions += _view->OnClickButtonInfo.Subscribe([this] { OnClickButtonInfo(); });
}

void PackChestDetailsController::OnClick() {
    // The click sounds even when the press is then ignored.
    _gameContext.menuAudioPlayer->MainClick();
    if (!_packData || _buying) return;
    _buying = true;
    Buy();
}

UniqueId PackChestDetailsController::FirstGacha() const {
    if (!_packData) return UniqueId::Empty;
    const auto& rewards = _packData->config->rewards;
    // The projection compares each reward's type. A pack of several chests gives the first one, so
    // the info pop-up shows the rates of that chest alone.
    const auto gacha = std::ranges::find(rewards, RewardType::Gacha, &RewardData::type);
    return gacha != rewards.end() ? gacha->id : UniqueId::Empty;
}

void PackChestDetailsController::OnClickButtonInfo() {
    const UniqueId gacha = FirstGacha();
    // Without a chest, or without drop data for it, the info button does nothing.
    if (gacha.IsEmpty() || !FindValue(_gameContext.configDatabase->GetGachaRewards(), gacha)) return;
    _uiContext.popUpManager->ShowPopUp(
        _gameContext.factory->CreateChestDropRatePopupController(gacha, _packData ? _packData->Title() : ""));
}

Task<> PackChestDetailsController::Buy() {
    // The coroutine runs on after OnClick() has returned and may outlast the screen. `self` keeps
    // the members valid for the code after the wait, and `pack` holds the entry being sold.
    const auto self = Share(this);
    const auto pack = _packData;
    const PurchaseAnalyticsCommonArgs args{.purchaseItemId = pack->id,
                                           .kind = std::string(EnumName(pack->category)),
                                           .location = "Store",
                                           .buyable = pack,
                                           .store = _gameContext.store,
                                           .database = _gameContext.configDatabase};
    // The callback only lowers `_buying`, whatever the outcome; what happens next is decided by
    // the rewards that the wait returns.
    const std::vector<Reward> granted =
        co_await StoreUtils::Buy(_gameContext, _uiContext, pack, args,
                                 [self](OrderError, StoreCurrency, bool) { self->_buying = false; });
    // Only the chests that the order granted go to the chest opening; the rest is in the wallet already.
    std::vector<UniqueId> chests;
    for (const Reward& reward : granted) {
        // A chest granted twice is listed twice, as duplicates are not merged.
        if (const auto* chest = std::get_if<ChestReward>(&reward)) chests.push_back(chest->chestId);
    }
    if (!chests.empty()) OpenChest(std::move(chests));
}

void PackChestDetailsController::OpenChest(std::vector<UniqueId> chests) {
    // Listed from the bottom up: the chest lies on the store, and the store on home, so the way
    // back from the opening leads to the store.
    _uiContext.navigator->PushStates(
        {{GameStateId::Home, nullptr},
         {GameStateId::Store, std::make_shared<StoreStateParams>("Chest")},
         {GameStateId::Chest, std::make_shared<ChestStateParam>(std::move(chests))}},
        true);
}

void PackChestDetailsState::SetupControllers(const StateParam& stateParam) {
    // With no parameter, or one of another type, there is no pack to show, and nothing is
    // registered.
    const auto* param = dynamic_cast<const PackChestParam*>(stateParam.get());
    if (!param) return;
    RegisterController(_factory.CreateTopBar(nullptr));
    RegisterController(_factory.CreatePackChestDetailsController(param->packId));
}

}  // namespace velkor
