/*
 * Covers the reward cards, the summary that deals them out, the opening of chests and the popup
 * with their chances. The fixtures put real summary and chest states on a navigator above a blank
 * home state, with a scripted client in the server's place. The tests grant rewards to the profile
 * themselves where the winning action would have done so, then check that the screens neither
 * grant them again nor lose them. Chest tests hold back, release or fail the client's answers to
 * choose the moment at which each arrives. The drop rate tests need no navigator and build the
 * popup's model and view directly.
 */
#include "art/pictures/catalogue_pictures.h"
#include "data/cars/car_item.h"
#include "data/economy/currency_data.h"
#include "data/economy/gacha_data.h"
#include "data/economy/store_pack_data.h"
#include "engine/canvas/layout/linear_layout.h"
#include "foundation/text/localizer.h"
#include "screens/cars/new_car_unlocked_prompt.h"
#include "screens/popups/info_pop_up.h"
#include "screens/rewards/chest_controller.h"
#include "screens/rewards/chest_drop_rate_popup.h"
#include "screens/rewards/reward_cards.h"
#include "screens/rewards/reward_controller.h"
#include "screens/rewards/rewards_summary.h"
#include "tests/data/catalogue.h"
#include "tests/screens/screen_test_base.h"
#include "tests/screens/scripted_metagame.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Layout = RewardController::DisplayOptions::LayoutType;

class Rewards : public ScreenTest {
protected:
    // The home and unlock prompt states are blanks that only keep their parameter, which
    // PromptedCar reads. Home lies at the bottom of the stack, so leaving a reward screen has
    // somewhere to return to.
    Rewards() {
        game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
        for (const auto id : {GameStateId::Home, GameStateId::NewCarUnlockedPromptState})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.RegisterState(GameStateId::RewardsSummary,
                                std::make_shared<RewardsSummaryState>(factory, cameras));
        navigator.RegisterState(GameStateId::Chest, std::make_shared<ChestState>(factory, cameras));
        navigator.PushState(GameStateId::Home);
    }

    /// A car of the catalogue that the player does not own, and the blueprints that unlock it.
    std::pair<std::shared_ptr<const CarItem>, BlueprintReward> LockedCar(int index = 0) const {
        // Counts blueprint prices of cars not owned, in the inventory's order. The counter rises
        // only when a price is a blueprint, because the conditions before it cut the expression
        // short; index 1 thus skips the first such price. The amount returned is the full price,
        // enough to unlock the car from nothing. Throws when there are not enough of them.
        int seen = 0;
        for (const auto& car : game.privateProfile->inventory.GetAllCars()) {
            if (car->Owned()) continue;
            for (const auto& [currency, amount] : car->GetUnlockCost()->BuyInfo().currencyCost) {
                const auto data = game.configDatabase->Currencies().Get(currency);
                if (data && data->type == CurrencyType::Blueprint && seen++ == index)
                    return {car, BlueprintReward{{currency, amount}}};
            }
        }
        throw std::logic_error("every car is owned");
    }

    // Null when the widget has no card of this type, which tests use to show that a layout chose
    // another one.
    template <class T>
    T* CardOf(RewardController& widget) {
        return widget.View().Owner().GetComponentInChildren<T>();
    }

    // Puts the reward's card into a summary view that serves only as a parent. The options may be
    // null, which gives the default card.
    std::shared_ptr<RewardController> Widget(const Reward& reward,
                                             const RewardController::DisplayOptions* options) {
        auto widget = factory.CreateRewardController(reward, _host.ContainerRewards(), options);
        widget->Present(false);
        return widget;
    }

    CurrencyReward Soft(int amount) const { return {game.configDatabase->SoftCurrencyData()->id, amount}; }

    // Valid only while the summary is on top of the navigator; with another state there, the cast
    // throws or no controller is found. Chest has the same condition.
    RewardsSummaryController& Summary() {
        return *dynamic_cast<AGameState&>(navigator.State()).FindController<RewardsSummaryController>();
    }
    /// The car that the unlock prompt on show is for.
    UniqueId PromptedCar() const {
        return dynamic_cast<const NewCarUnlockedPromptState::Param&>(
                   *dynamic_cast<BlankState&>(navigator.State()).param)
            .carId;
    }
    ChestController& Chest() {
        return *dynamic_cast<AGameState&>(navigator.State()).FindController<ChestController>();
    }

    Navigator& navigator = *uiContext.navigator;
    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();

private:
    RewardsSummaryView& _host = uiContext.loader->LoadView<RewardsSummaryView>();
};

TEST_F(Rewards, EachLayoutPicksItsCard) {
    struct Case {
        Layout layout;
        const char* amount;
    };
    // Every layout writes an amount in the one form of its language.
    for (const auto [layout, amount] : {Case{Layout::Default, "12,500"}, Case{Layout::Offer, "x12,500"},
                                        Case{Layout::GachaDetails, "12,500"}}) {
        const RewardController::DisplayOptions options{.layout = layout};
        const auto widget = Widget(Soft(12500), &options);
        EXPECT_EQ(CardOf<CurrencyRewardView>(*widget)->labelAmount->Text(), amount);
    }

    const auto kit =
        std::ranges::find(game.configDatabase->Currencies(), CurrencyType::UpgradeKit, &CurrencyData::type);
    const RewardController::DisplayOptions offer{.layout = Layout::Offer};
    // An offer shows a kit on a different card, so the kit's own view is not found.
    EXPECT_FALSE(CardOf<UpgradeKitRewardView>(*Widget(UpgradeKitReward{{(*kit)->id, 2}}, &offer)));
    const auto plain = Widget(UpgradeKitReward{{(*kit)->id, 2}}, nullptr);
    EXPECT_FALSE(CardOf<UpgradeKitRewardView>(*plain)->containerTotalAmount->IsActive());
    EXPECT_EQ(CardOf<UpgradeKitRewardView>(*plain)->labelAmountGained->Text(), "x2");
    // A kit's badge shows only what its category's mark does not already show.
    UpgradeKitRewardView& kitCard = *CardOf<UpgradeKitRewardView>(*plain);
    EXPECT_FALSE(kitCard.imageBadge->Owner().IsActive())
        << "the catalogue's badges are the categories' marks";
    // A badge that differs from the category's mark does carry news and is shown.
    kitCard.Setup({.iconCategory = "icons/category_track", .spriteBadge = "icons/blueprint"});
    EXPECT_TRUE(kitCard.imageBadge->Owner().IsActive());

    // Kinds without a card show nothing, and break nothing.
    const auto chest = Widget(ChestReward{game.configDatabase->GetGachaRewards().begin()->first}, nullptr);
    const auto fuel = Widget(FuelReward{game.privateProfile->activeCarId, 5}, nullptr);
    EXPECT_EQ(chest->View().Rect().Owner().Children().size(), 0u);
    EXPECT_EQ(fuel->View().Rect().Owner().Children().size(), 0u);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// The modules' pictures reach their own corners: off the frame's middle, or near its size, they lie on its
// rounded border.
TEST_F(Rewards, AKitsPictureStandsInTheMiddleOfItsFrameClearOfItsBorder) {
    const auto kit =
        std::ranges::find(game.configDatabase->Currencies(), CurrencyType::UpgradeKit, &CurrencyData::type);
    for (const Layout layout : {Layout::Default, Layout::GachaDetails}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const RewardController::DisplayOptions options{.layout = layout};
        const auto widget = Widget(UpgradeKitReward{{(*kit)->id, 2}}, &options);
        // Positions are read only after a frame has laid the card out.
        Step();
        const UpgradeKitRewardView& card = *CardOf<UpgradeKitRewardView>(*widget);
        const Rect frame = card.glowRarity->GetRect().WorldBounds();
        const Rect picture = card.iconUpgradeKit->GetRect().WorldBounds();
        EXPECT_NEAR(picture.Center().x, frame.Center().x, 0.5f);
        EXPECT_NEAR(picture.Center().y, frame.Center().y, 0.5f);
        // Leaves at least 15 percent of the frame's width free on either side of a centred
        // picture.
        EXPECT_LE(picture.width, frame.width * 0.7f);
    }
}

TEST_F(Rewards, ACurrencyCardShowsWhatItsTemplateListsForThatCurrency) {
    for (const auto& currency :
         {game.configDatabase->SoftCurrencyData(), game.configDatabase->HardCurrencyData()}) {
        const auto widget = Widget(CurrencyReward{currency->id, 10}, nullptr);
        const auto& listed = CardOf<CurrencyRewardView>(*widget)->toggleableObjects;
        // One group of objects for each of the two currencies. On a card the group of its own
        // currency is active and the other is hidden.
        ASSERT_EQ(listed.size(), 2u);
        for (const auto& [type, objects] : listed) {
            for (const auto& object : objects)
                EXPECT_EQ(object->IsActive(), type == currency->type)
                    << EnumName(type) << " on a card of " << EnumName(currency->type);
        }
    }
}

TEST_F(Rewards, ABlueprintCardCountsTowardTheNextStepOfItsCar) {
    const auto [car, blueprints] = LockedCar();
    // The bar counts what the wallet holds, not what the reward brings: with 2 held and 1,500 on
    // the card it reads 2 out of the price.
    StageCurrency(Profile(), blueprints.currencyId, 2);
    const RewardController::DisplayOptions withBar{.showBlueprintProgressBar = true};
    const auto widget = Widget(BlueprintReward{{blueprints.currencyId, 1500}}, &withBar);
    const BlueprintRewardView& card = *CardOf<BlueprintRewardView>(*widget);
    EXPECT_EQ(card.labelAmount->Text(), "x1,500");
    EXPECT_EQ(card.progressBar->labelProgress->Text(), fmt::format("2/{}", blueprints.amount));
    EXPECT_EQ(card.labelCarName->Text(), car->Data()->Title());

    // A car that the player owns wears what they gave it, as on the garage's cards and on the track.
    const auto active = game.privateProfile->ActiveCar();
    const auto& paints = game.configDatabase->Paints();
    // Any paint but the one worn will do; the assertion after it makes sure that the catalogue has
    // one.
    const auto other =
        std::ranges::find_if(paints, [&](const auto& paint) { return paint != active->activePaint; });
    ASSERT_NE(other, paints.end());
    StageCar(Profile(), active->GetUniqueId(), [&](CarItem& car) { car.activePaint = *other; });
    // Asked for again after the staging, so that the picture is compared with the car as it is now
    // painted.
    const auto dressed = game.privateProfile->ActiveCar();
    ASSERT_EQ(dressed->activePaint, *other);
    // An owned car still has an unlock cost, and its blueprint currency is what ties a reward to
    // this car.
    const auto ownBlueprints =
        std::ranges::find_if(dressed->GetUnlockCost()->BuyInfo().currencyCost, [&](const auto& cost) {
            const auto data = game.configDatabase->Currencies().Get(cost.first);
            return data && data->type == CurrencyType::Blueprint;
        });
    ASSERT_NE(ownBlueprints, dressed->GetUnlockCost()->BuyInfo().currencyCost.end());
    const auto painted = Widget(BlueprintReward{{ownBlueprints->first, 5}}, &withBar);
    EXPECT_EQ(CardOf<BlueprintRewardView>(*painted)->iconCar->SpriteName(), CarPicture(*dressed));

    // The offer layout hides the bar even when the options ask for it.
    const RewardController::DisplayOptions offer{.showBlueprintProgressBar = true, .layout = Layout::Offer};
    EXPECT_FALSE(CardOf<BlueprintRewardView>(*Widget(blueprints, &offer))->progressBar->Owner().IsActive());
}

// Both cars become ready through the same rewards, yet only the first in the list is prompted. The
// summary does not navigate by itself: it hands its next step to the caller's function, which the
// test stores and runs later.
TEST_F(Rewards, TheSummaryOfRewardsJustGrantedPromptsTheFirstCarTheyUnlock) {
    const auto [first, firstBlueprints] = LockedCar(0);
    const auto [second, secondBlueprints] = LockedCar(1);
    const int coins = game.privateProfile->SoftCurrency();
    std::vector<std::function<void()>> steps;
    // The action that won them has granted them; the summary only shows them.
    const std::vector<Reward> won{Soft(250), firstBlueprints, secondBlueprints};
    // Grants the rewards before the summary opens. The balance must then show 250 more and not
    // 500.
    Stage(Profile(), [&](PlayerLedger player) { player.ApplyRewards(won); });
    navigator.PushState(GameStateId::RewardsSummary,
                        RewardsSummaryState::MakeParam(
                            won, [&steps](std::function<void()> step) { steps.push_back(std::move(step)); }));
    Step(2);
    EXPECT_EQ(game.privateProfile->SoftCurrency(), coins + 250) << "granted once";
    // The prompt to continue is held back at first; half a second later Enter is accepted.
    EXPECT_FALSE(ui.IsVisible("rewards.tap_to_continue"));
    Run(0.5);
    ui.TapKey(Key::Enter);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::RewardsSummary);  // the caller decides where to go
    steps.front()();
    EXPECT_EQ(navigator.CurrentState(), GameStateId::NewCarUnlockedPromptState);
    EXPECT_EQ(PromptedCar(), game.configDatabase->GetCarFromBlueprintID(firstBlueprints.currencyId)->id);
}

TEST_F(Rewards, TheSummaryPromptsOnlyACarThatItsRewardsMakeReady) {
    const auto [ready, readyBlueprints] = LockedCar(0);
    const auto [next, nextBlueprints] = LockedCar(1);
    // The first car could be unlocked before these rewards came: it is no news.
    StageCurrency(Profile(), readyBlueprints.currencyId, readyBlueprints.amount);
    std::vector<std::function<void()>> steps;
    // The action that won them has granted them; the summary only shows them.
    const std::vector<Reward> won{readyBlueprints, nextBlueprints};
    Stage(Profile(), [&](PlayerLedger player) { player.ApplyRewards(won); });
    navigator.PushState(GameStateId::RewardsSummary,
                        RewardsSummaryState::MakeParam(
                            won, [&steps](std::function<void()> step) { steps.push_back(std::move(step)); }));
    Run(0.5);
    ui.TapKey(Key::Enter);
    ASSERT_EQ(steps.size(), 1u);
    steps.front()();
    ASSERT_EQ(navigator.CurrentState(), GameStateId::NewCarUnlockedPromptState);
    EXPECT_EQ(PromptedCar(), game.configDatabase->GetCarFromBlueprintID(nextBlueprints.currencyId)->id);
}

TEST_F(Rewards, TheSummaryDealsItsCardsOutAndCountsItsCoinsUp) {
    navigator.PushState(
        GameStateId::RewardsSummary,
        RewardsSummaryState::MakeParam(std::vector<Reward>{LockedCar(0).second, Soft(1500)}, nullptr));
    Step(2);
    auto cards = Summary().GetView().ContainerRewards().Owner().GetComponentsInChildren<RewardView>();
    ASSERT_EQ(cards.size(), 2u);
    // Includes inactive objects, since the second card may not have been switched on yet.
    const Label& coins =
        *cards[1]->Owner().GetComponentInChildren<CurrencyRewardView>(Inactive::Include)->labelAmount;
    Run(0.3);  // the first card is in, the second on its way
    EXPECT_GT(cards[0]->CanvasGroup().Alpha(), cards[1]->CanvasGroup().Alpha()) << "one after the other";
    EXPECT_NE(coins.Text(), "1,500") << "still counting";
    Run(1.0);
    EXPECT_EQ(coins.Text(), "1,500") << "in the form in which the card writes it";
    // In the end every card is fully opaque, whenever its turn came.
    for (const auto* card : cards) EXPECT_FLOAT_EQ(card->CanvasGroup().Alpha(), 1.0f);
}

TEST_F(Rewards, TheSummaryRowFitsUpToTheWidthOfItsViewAndScrollsPastIt) {
    navigator.PushState(GameStateId::RewardsSummary,
                        RewardsSummaryState::MakeParam(std::vector<Reward>{Soft(1), Soft(2)}, nullptr));
    Step(2);
    RewardsSummaryView& view = Summary().GetView();
    // Sizes are derived from the view's real width, so the test holds for whatever width the
    // template has.
    const float width = view.viewport->Width();
    const LinearLayout& row = *view.containerRewards->Owner().GetComponent<LinearLayout>();
    // As a template may have them: two cards as wide as the view together, and then a unit more.
    view.cardSpacing = 10.0f;
    view.paddingLeft = 16.0f;
    for (const float more : {0.0f, 1.0f}) {
        // With a view 1000 wide, two cards of 495 and a gap of 10 fill it exactly and do not
        // scroll. At 496 each they need 1002 and do. The left padding of 16 does not count towards
        // the fit.
        view.cardWidth = (width - view.cardSpacing) / 2.0f + more;
        view.Setup({2});
        Step(2);
        EXPECT_EQ(row.Spacing(), 10.0f);
        EXPECT_EQ(view.scroll->IsInteractable(), more > 0.0f) << more;
        EXPECT_EQ(row.Padding().left, 16.0f);
        // For a view of 1000 and cards of 496 the right padding is 252, half of what a card leaves
        // free, cut to a whole number. A row that fits keeps 16 on both sides.
        EXPECT_EQ(row.Padding().right, more > 0.0f ? std::trunc((width - view.cardWidth) / 2.0f) : 16.0f)
            << "room for the last card to scroll to the middle";
    }
}

TEST_F(Rewards, TheSummaryRowNeedsTheWidthOfItsCardsAndOfTheGapsBetweenThem) {
    navigator.PushState(GameStateId::RewardsSummary,
                        RewardsSummaryState::MakeParam(std::vector<Reward>{Soft(1), Soft(2)}, nullptr));
    Step(2);
    RewardsSummaryView& view = Summary().GetView();
    const float width = view.viewport->Width();
    view.cardSpacing = 10.0f;
    // One card has no gap and three have two, so a count of gaps that is off by one shows up.
    for (const int cards : {1, 3}) {
        for (const float more : {-0.25f, 0.25f}) {
            // In a view 1000 wide, three cards come to 326.67 each. A quarter less gives a row of
            // 999.25, which fits; a quarter more gives 1000.75, which scrolls. Counting three gaps
            // would make the first scroll, and counting none would make the second fit.
            view.cardWidth =
                (width - view.cardSpacing * static_cast<float>(cards - 1)) / static_cast<float>(cards) + more;
            view.Setup({cards});
            Step(2);
            EXPECT_EQ(view.scroll->IsInteractable(), more > 0.0f) << cards << " cards, " << more;
        }
    }
}

// The retired blueprint comes first in the rewards, so both the row and the prompt have to pass
// over it to reach the car that can still be unlocked.
TEST_F(Rewards, TheSummarySkipsABlueprintThatUnlocksNoCar) {
    const auto [first, firstBlueprints] = LockedCar(0);
    const auto [second, retired] = LockedCar(1);
    // The second car is now sold without blueprints: those the player is given unlock nothing.
    Json cars = Json::Parse(catalogue::ConfigFile(CarConfig::TypeName));
    std::vector<Json>& price = cars[second->Data()->id.ToString()]["partUpgrades"]["master"]["levels"]
                                   .Items()
                                   .front()["buyInfoCurrency"]
                                   .Items();
    std::erase_if(price,
                  [&](const Json& cost) { return cost["id"].AsString() == retired.currencyId.ToString(); });
    catalogue::LoadWithConfigFile(CarConfig::TypeName, cars.Dump());
    ASSERT_FALSE(game.configDatabase->GetCarFromBlueprintID(retired.currencyId));

    std::vector<std::function<void()>> steps;
    const std::vector<Reward> won{retired, firstBlueprints};
    Stage(Profile(), [&](PlayerLedger player) { player.ApplyRewards(won); });
    navigator.PushState(GameStateId::RewardsSummary,
                        RewardsSummaryState::MakeParam(
                            won, [&steps](std::function<void()> step) { steps.push_back(std::move(step)); }));
    Step(2);
    // Skipping the card does not take the blueprints away: the wallet keeps them.
    EXPECT_EQ(game.privateProfile->userWallet.GetCurrencyAmount(retired.currencyId), retired.amount);
    // One card, of the car that the blueprints still unlock: none without a car, name or icon.
    const SceneObject& row = Summary().GetView().ContainerRewards().Owner();
    EXPECT_EQ(row.Children().size(), 1u);
    const auto cards = row.GetComponentsInChildren<BlueprintRewardView>();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards.front()->labelCarName->Text(), first->Data()->Title());
    Run(0.5);
    ui.TapKey(Key::Enter);
    ASSERT_EQ(steps.size(), 1u);
    steps.front()();
    ASSERT_EQ(navigator.CurrentState(), GameStateId::NewCarUnlockedPromptState);
    EXPECT_EQ(dynamic_cast<const NewCarUnlockedPromptState::Param&>(
                  *dynamic_cast<BlankState&>(navigator.State()).param)
                  .carId,
              first->Data()->id);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// The final false makes a summary that only displays. The balance stays as it was although coins
// are on show, and a reconnect drops the screen and returns to the home state below it.
TEST_F(Rewards, ASummaryThatOnlyShowsLeavesTheProfileAloneAndGoesBackOnAReconnect) {
    const auto [car, blueprints] = LockedCar();
    const int coins = game.privateProfile->SoftCurrency();
    navigator.PushState(
        GameStateId::RewardsSummary,
        RewardsSummaryState::MakeParam(std::vector<Reward>{Soft(250), blueprints}, nullptr, false));
    Step(2);
    EXPECT_EQ(Summary().GetView().ContainerRewards().Owner().Children().size(), 2u);
    EXPECT_EQ(game.privateProfile->SoftCurrency(), coins);
    game.Resync();
    Step(2);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home);
}

class Chests : public Rewards {
protected:
    // Does not mark the chests as pending in the profile; a test that checks the pending list
    // stages it first. The two steps give an answer that is not held back time to arrive.
    void Open(std::vector<UniqueId> chests, RewardsContinuation onContinue = nullptr) {
        navigator.PushState(GameStateId::Chest,
                            std::make_shared<ChestStateParam>(chests, std::move(onContinue)));
        Step(2);
    }
    void Tap() {
        ui.Click("Tap area");
        Step();
    }
    ChestView::ChestState State() { return Chest().GetView().state; }

    /// A reconnect: its profile, loaded afresh, holds every reward the screen has received so far.
    void Reconnect(std::vector<UniqueId> pendingChests = {}) {
        // Collected before signing in: what has been dealt as cards and what still waits in the
        // queue. The new profile gets all of it, as the server would have recorded it, and the
        // chests still unopened. Only then does the game resync, so the screen meets a complete
        // profile.
        std::vector<Reward> received = Chest().SummaryRewards();
        received.insert(received.end(), Chest().RewardsQueue().begin(), Chest().RewardsQueue().end());
        SignIn(MakeProfile());
        Stage(Profile(), [&](PlayerLedger player) { player.ApplyRewards(received); });
        Stage(Profile(),
              [&](PlayerLedger player) { player.record.pendingChests = std::move(pendingChests); });
        game.Resync();
        Step(2);
    }

    UniqueId chest = game.configDatabase->GetGachaRewards().begin()->first;
    // The call that opens a chest, by which tests hold, release, fail or count requests.
    static constexpr const char* OpenRoute = "metagame.chestHandler.openChest";
};

TEST_F(Chests, ATapBeforeTheServerAnswersOpensEachChestAsItsAnswerComes) {
    Stage(Profile(), [&](PlayerLedger player) { player.record.pendingChests = {chest, chest}; });
    // Stays in force for the whole test: each Release lets one waiting answer through, and the
    // second chest's request is held again.
    client->held.insert(OpenRoute);
    const int coins = game.privateProfile->SoftCurrency();
    Open({chest, chest});
    EXPECT_EQ(State(), ChestView::ChestState::Waiting);
    const std::string ask = LocalizedText("chest.title");
    const auto title = [this] { return Chest().GetView().labelTitle->Text(); };
    EXPECT_EQ(title(), ask);
    EXPECT_EQ(Chest().GetView().labelHint->Text(), LocalizedText("chest.tap_to_open"));
    const ChestImage& image = *Chest().GetView().imageChest;
    const auto shown = [&] {
        return std::pair{image.closedImage->Owner().IsActive(), image.openedImage->Owner().IsActive()};
    };
    EXPECT_EQ(shown(), std::pair(true, false)) << "closed";
    // Comes while the answer is still out. The screen remembers it and begins to open as soon as
    // the answer is released, without another tap.
    Tap();
    client->Release(OpenRoute);
    Step();
    EXPECT_EQ(State(), ChestView::ChestState::Opening);
    EXPECT_THAT(game.privateProfile->pendingChests, ElementsAre(chest)) << "one opened, one to come";
    Run(1.0);
    EXPECT_EQ(State(), ChestView::ChestState::Opened);
    EXPECT_EQ(shown(), std::pair(false, true)) << "open";
    // An open chest is named, no longer asked for; the next one is asked for again.
    const ConfigDatabase& database = *game.configDatabase;
    EXPECT_EQ(title(), database.Gachas().at(FindValue(database.GetGachaRewards(), chest)->type)->Title());
    EXPECT_EQ(Chest().GetView().labelHint->Text(), LocalizedText("rewards.tap_to_continue"));
    // Opening deals the first card by itself. Each chest here holds three rewards, so two more
    // taps deal the rest and the third moves on.
    EXPECT_EQ(Chest().SummaryRewards().size(), 1u);
    Tap();
    Tap();
    Run(0.05);
    Tap();  // past the last reward: the second chest, which opens by itself once the server answers
    EXPECT_EQ(State(), ChestView::ChestState::Waiting);
    EXPECT_EQ(title(), ask);
    // No tap follows the release, since the one that moved on to this chest already asked for it
    // to open.
    client->Release(OpenRoute);
    Run(1.0);
    Tap();
    Tap();
    // The summary keeps the rewards of both chests, three and three, while the view holds only the
    // cards of the chest on show.
    EXPECT_EQ(Chest().SummaryRewards().size(), 6u);
    EXPECT_EQ(Chest().GetView().rewards.size(), 3u);  // the first chest's cards are gone
    Tap();
    EXPECT_EQ(navigator.CurrentState(), GameStateId::RewardsSummary);
    Step(2);
    EXPECT_EQ(Summary().Rewards().size(), 6u);
    // Each chest brings 400 coins, applied once.
    EXPECT_EQ(game.privateProfile->SoftCurrency(), coins + 800);
    EXPECT_THAT(game.privateProfile->pendingChests, IsEmpty());
}

// A kit chest and a blueprint chest of one rarity share their chest: open, each is named as it was bought.
TEST_F(Chests, AChestBoughtInAPackIsNamedAsThePackOnceOpen) {
    const ConfigDatabase& database = *game.configDatabase;
    // Finds a pack that sells a kit chest, then the chest among its rewards; the assertions stop
    // the test if the catalogue has neither.
    const auto kits =
        std::ranges::find(database.Packs(), PackCategory::ChestUpgradeKit, &StorePackData::category);
    ASSERT_NE(kits, database.Packs().end());
    const auto gacha = std::ranges::find((*kits)->config->rewards, RewardType::Gacha, &RewardData::type);
    ASSERT_NE(gacha, (*kits)->config->rewards.end());
    const UniqueId bought = gacha->id;
    const GachaData& kind = *database.Gachas().at(FindValue(database.GetGachaRewards(), bought)->type);
    // If both titles were equal, the last check could not tell the pack's name from that of the
    // chest's kind.
    ASSERT_NE((*kits)->Title(), kind.Title());
    // A chest that no pack sells falls back to the title of its kind.
    EXPECT_EQ(database.ChestTitle(chest),
              database.Gachas().at(FindValue(database.GetGachaRewards(), chest)->type)->Title())
        << "a chest of no pack";

    Stage(Profile(), [&](PlayerLedger player) { player.record.pendingChests = {bought}; });
    Open({bought});
    Tap();
    Run(1.0);
    ASSERT_EQ(State(), ChestView::ChestState::Opened);
    EXPECT_EQ(Chest().GetView().labelTitle->Text(), (*kits)->Title());
}

TEST_F(Chests, EnterOpensTheChestAsATapDoes) {
    Stage(Profile(), [&](PlayerLedger player) { player.record.pendingChests = {chest}; });
    Open({chest});
    // The answer was not held back, so it has already come during Open, and the chest only waits
    // for the player.
    ASSERT_EQ(State(), ChestView::ChestState::ReadyToOpen);
    ui.TapKey(Key::Enter);
    Step();
    EXPECT_EQ(State(), ChestView::ChestState::Opening);
}

TEST_F(Chests, TwoFailuresLeadToTheTimeOutWhichLeavesOnce) {
    // The first request fails as the screen opens and the second after the resync. The scripted
    // failure is then lifted, so a third request would succeed; the count staying at 2 shows that
    // none is made.
    client->failing.insert(OpenRoute);
    Open({chest});
    game.Resync();
    Step(2);
    EXPECT_EQ(client->Count(OpenRoute), 2u);
    // Another pop-up that the time-out comes on top of: closing the time-out must leave it be.
    const auto beneath = factory.CreateInfoPopUp({.title = "Beneath", .displayOk = false}, nullptr);
    uiContext.popUpManager->ShowPopUp(beneath);
    client->failing.clear();
    game.Resync();
    Step(2);
    EXPECT_EQ(client->Count(OpenRoute), 2u);
    ASSERT_TRUE(ui.Shows("Connection lost"));
    ui.Click("Ok");
    Step(2);
    EXPECT_EQ(uiContext.popUpManager->Peek(), beneath);
    uiContext.popUpManager->Back();
    EXPECT_FALSE(uiContext.popUpManager->IsShowing());
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home);
    // Two failures, two errors: the time-out itself logs nothing more.
    EXPECT_THAT(log.Errors(), ElementsAre("ERR: 500 down", "ERR: 500 down"));
}

TEST_F(Chests, AReconnectAfterTheLastChestOpenedGoesOnAndAppliesOnlyWhatCameSince) {
    const int coins = game.privateProfile->SoftCurrency();
    Open({chest});
    Tap();
    Run(1.0);
    EXPECT_EQ(Chest().SummaryRewards().size(), 1u);
    Reconnect();
    EXPECT_EQ(State(), ChestView::ChestState::Opened);
    // The reconnect has dealt the second card. That leaves one tap for the third and one to go on
    // to the summary.
    EXPECT_EQ(Chest().SummaryRewards().size(), 2u);
    Tap();
    Tap();
    EXPECT_EQ(navigator.CurrentState(), GameStateId::RewardsSummary);
    Step(2);
    EXPECT_EQ(Summary().Rewards().size(), 3u);
    // The three rewards hold 400 coins. A balance higher by 800 would mean that the screen applied
    // them on top of the profile that already had them.
    EXPECT_EQ(game.privateProfile->SoftCurrency(), coins + 400);  // from the new profile, and only there
}

TEST_F(Chests, AChestAnsweredAfterAReconnectIsAppliedOnce) {
    const int coins = game.privateProfile->SoftCurrency();
    Open({chest, chest});
    Tap();
    Run(1.0);
    Tap();
    Tap();
    // Set before the tap that asks for the second chest; the first chest had its answer without
    // delay.
    client->held.insert(OpenRoute);
    Tap();  // the second chest, whose answer comes after the reconnect
    ASSERT_EQ(State(), ChestView::ChestState::Waiting);
    // The second chest is still pending in the new profile, because its answer has not arrived.
    // Rewards of the first are in the profile already.
    Reconnect({chest});
    ASSERT_EQ(game.privateProfile->SoftCurrency(), coins + 400);  // the first chest's coins
    client->Release(OpenRoute);
    Step();
    Tap();
    Run(1.0);
    Tap();
    Tap();
    Tap();
    EXPECT_EQ(navigator.CurrentState(), GameStateId::RewardsSummary);
    Step(2);
    EXPECT_EQ(Summary().Rewards().size(), 6u);
    // 400 from the profile loaded on the reconnect and 400 from the answer that came after it.
    EXPECT_EQ(game.privateProfile->SoftCurrency(), coins + 800);
    EXPECT_THAT(game.privateProfile->pendingChests, IsEmpty());
}

// The reconnect falls into the opening animation. It must not deal a card of its own there: one is
// out when the chest is open, and the next tap brings exactly one more.
TEST_F(Chests, AReconnectDuringTheLastOpeningStillDealsOneCardATap) {
    Open({chest});
    Tap();
    ASSERT_EQ(State(), ChestView::ChestState::Opening);
    Reconnect();
    Run(1.0);
    EXPECT_EQ(State(), ChestView::ChestState::Opened);
    EXPECT_EQ(Chest().GetView().rewards.size(), 1u);
    EXPECT_EQ(Chest().SummaryRewards().size(), 1u);
    Tap();
    EXPECT_EQ(Chest().GetView().rewards.size(), 2u);
}

class ChestDropRates : public ScreenTest {};

TEST_F(ChestDropRates, ChancesPerTierOfEachRoll) {
    const auto database = ConfigDatabase::BuiltIn();
    // Builds a weighted blueprint reward for a car of the catalogue, using the first currency in
    // the price of its first master level.
    const auto blueprint = [&](int carIndex, int min, int max, int weight) {
        const auto& master = database->Cars()[carIndex]->config->partUpgrades.at(CarPartIdentifier::master);
        return GachaRewards::WeightedReward{
            {master.levels.front().BuyInfo().currencyCost.begin()->first, RewardType::Blueprint, min, max},
            weight};
    };
    const GachaRewards::RewardSeed soft{database->SoftCurrencyData()->id, RewardType::Soft, 100, 200};
    // A blueprint whose fresh id belongs to no car.
    const GachaRewards::RewardSeed nowhere{UniqueId::Generate(), RewardType::Blueprint, 1, 1};
    GachaRewards::GachaConfig config;
    // The coins' roll gives no list. In the second, the two blueprints of one car merge into a
    // cell of 2 to 5, the widest range of both, even though one has no weight. Its chance is 1 out
    // of 1 + 0 + 1, so 50%: the blueprint without a car counts in the total but gets no cell. The
    // third roll's weights total 0, and it is left out.
    config.rewards = {
        {{soft, 5}},  // nothing that the popup lists
        {blueprint(0, 3, 5, 1),
         blueprint(0, 2, 4, 0),
         {nowhere, 1}},                                  // one tier, merged; a blueprint of no car
        {blueprint(0, 1, 1, 0), blueprint(1, 2, 2, 0)},  // real items whose weights add up to nothing
    };
    const auto tier = database->Cars()[0]->config->tier;
    const auto model = ChestDropRatePopupController::BuildViewModel(*database, config, "Gold");
    ASSERT_EQ(model.lists.size(), 1u);
    // Numbers follow the rolls that are listed, so the second roll of the configuration is the
    // first shown.
    EXPECT_EQ(model.lists[0].textRoll, "Roll 1");
    ASSERT_EQ(model.lists[0].cells.size(), 1u);
    const DropRateCellModel& cell = model.lists[0].cells[0];
    // Tiers count from 0 in the data and from 1 on screen.
    EXPECT_EQ(cell.cellName, fmt::format("Tier {} blueprints", tier + 1));
    EXPECT_EQ(cell.dropRate, "x2 - 5");
    EXPECT_EQ(cell.chance, "50%");
}

TEST_F(ChestDropRates, PanelFitsItsRollsUntilTheListScrolls) {
    // Makes a model with the given number of rolls, two cells in each, so the two popups differ in
    // nothing but length.
    const auto lists = [](int rolls) {
        ChestDropRatePopupViewModel model{"Chest", {}};
        for (int roll = 0; roll < rolls; ++roll)
            model.lists.push_back({"Roll", {{"Tier 1", "x1 - 3", "50%"}, {"Tier 2", "x2", "50%"}}});
        return model;
    };
    UIRect& root = SceneObject::Create("Root").AddComponent<UIRect>();
    auto& one = theme::Spawn(root, BuildChestDropRatePopupView);
    one.Setup(lists(1));
    auto& many = theme::Spawn(root, BuildChestDropRatePopupView);
    many.Setup(lists(12));
    Step(1);
    const float fitted = one.scrollDropRates->Height();
    EXPECT_GT(fitted, 100.0f);
    // A short list gets a viewport exactly as tall as its content. Twelve rolls make the viewport
    // grow, but it stops short of the content and the rest is reached by scrolling.
    EXPECT_FLOAT_EQ(fitted, one.containerDropRates->Height());
    EXPECT_LT(fitted, many.scrollDropRates->Height());
    EXPECT_LT(many.scrollDropRates->Height(), many.containerDropRates->Height());
    EXPECT_GT(many.scrollDropRates->Owner().GetComponent<ScrollView>()->MaxOffset(), 0.0f);
}

TEST_F(ChestDropRates, HalvesRoundToEven) {
    const auto database = ConfigDatabase::BuiltIn();
    std::vector<GachaRewards::WeightedReward> roll;
    int weight = 1;
    // The roll's size doubles as the tier wanted next: first a car of tier 0 with weight 1, then
    // one of tier 1 with weight 7. Different tiers keep the two in separate cells. The assertion
    // after the loop fails if the catalogue does not offer them in this order.
    for (const auto& car : database->Cars()) {
        const auto& cost =
            car->config->partUpgrades.at(CarPartIdentifier::master).levels.front().BuyInfo().currencyCost;
        if (car->config->tier != static_cast<int>(roll.size())) continue;
        roll.push_back({{cost.begin()->first, RewardType::Blueprint, 5, 5}, weight});
        weight = 7;
        if (roll.size() == 2) break;
    }
    ASSERT_EQ(roll.size(), 2u);
    GachaRewards::GachaConfig config;
    config.rewards = {roll};
    const auto model = ChestDropRatePopupController::BuildViewModel(*database, config, "Gold");
    ASSERT_EQ(model.lists.at(0).cells.size(), 2u);
    // Weights of 1 and 7 out of 8 are 12.5% and 87.5%. Rounding halves to the even number gives 12
    // and 88, which add up to 100; rounding both halves up would give 13 and 88.
    EXPECT_EQ(model.lists[0].cells[0].chance, "12%");
    EXPECT_EQ(model.lists[0].cells[1].chance, "88%");
    EXPECT_EQ(model.lists[0].cells[0].dropRate, "x5") << "written as the ends of a range are";
}

}  // namespace
}  // namespace velkor
