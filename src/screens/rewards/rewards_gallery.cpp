/*
 * Supplies the gallery with the reward screens on sample data: a summary, a chest at rest, the
 * same chest opened by scripted taps, and the drop-rate popup. Both chest entries share one
 * parameter builder, which needs at least one gacha reward in the config. The summary's sample
 * list goes both to the player's ledger and to the screen.
 */
#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "data/economy/gacha_data.h"
#include "engine/scene/waits.h"
#include "metagame/profile/private_profile.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller_factory.h"
#include "screens/rewards/chest_controller.h"
#include "screens/rewards/chest_drop_rate_popup.h"
#include "screens/rewards/rewards_summary.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

/// What a won race and an opened chest give together: both currencies, blueprints and kits.
std::vector<Reward> SampleRewards(const ConfigDatabase& database) {
    std::vector<Reward> rewards{CurrencyReward{database.SoftCurrencyData()->id, 1250},
                                CurrencyReward{database.HardCurrencyData()->id, 12}};
    for (const auto& currency : database.Currencies()) {
        // The list's size steers the choice: it starts at 2, the first blueprint makes it 3, and
        // the first kit met after that makes it 4. A kit listed before any blueprint is passed
        // over.
        if (currency->type == CurrencyType::Blueprint && rewards.size() < 3)
            rewards.emplace_back(BlueprintReward{{currency->id, 8}});
        if (currency->type == CurrencyType::UpgradeKit && rewards.size() == 3)
            rewards.emplace_back(UpgradeKitReward{{currency->id, 3}});
    }
    return rewards;
}

/// Taps the chest open once it is ready, and then deals out all of its cards.
Task<> OpenTheChest(UIContext& ui) {
    const auto& state = dynamic_cast<const AGameState&>(ui.navigator->PeekState(GameStateId::Chest));
    co_await Seconds(0.5);
    const auto chest = state.FindController<ChestController>();
    if (!chest) co_return;
    chest->GetView().Click();
    co_await Seconds(1.5);
    // Ends only once the taps have emptied the queue. The first of these taps comes 2.0 s in, and
    // the others follow 0.6 s apart.
    while (!chest->RewardsQueue().empty()) {
        chest->GetView().Click();
        co_await Seconds(0.6);
    }
}

StateParam FirstChest(GameContext& game) {
    return std::make_shared<ChestStateParam>(game.configDatabase->GetGachaRewards().begin()->first);
}

}  // namespace

GalleryTable RewardsGallery() {
    GalleryEntry opened = StateEntry(GameStateId::Chest, FirstChest);
    opened.name = "ChestOpened";
    // The capture copies the old function before `show` is overwritten; calling `opened.show` in
    // the body would recurse without end. The old one runs first, because OpenTheChest looks up
    // the Chest state.
    opened.show = [show = opened.show](GameContext& game, UIContext& ui) {
        auto kept = show(game, ui);
        OpenTheChest(ui);
        return kept;
    };
    opened.seconds = 5.0;
    return {
        // Granted, as the race that won them has, so that each card counts what the player now holds.
        Staged(StateEntry(GameStateId::RewardsSummary,
                          [](GameContext& game) -> StateParam {
                              return RewardsSummaryState::MakeParam(SampleRewards(*game.configDatabase),
                                                                    nullptr);
                          }),
               [](PlayerLedger player) { player.ApplyRewards(SampleRewards(player.catalogue)); }),
        StateEntry(GameStateId::Chest, FirstChest),
        opened,
        PopUpEntry("ChestDropRatePopup",
                   [](const ViewControllerFactory& factory) -> std::shared_ptr<IViewController> {
                       const ConfigDatabase& database = *factory.Game().configDatabase;
                       // The last gacha reward, where FirstChest takes the first; std::prev needs
                       // a non-empty container.
                       const auto& [id, config] = *std::prev(database.GetGachaRewards().end());
                       return factory.CreateChestDropRatePopupController(
                           id, database.Gachas().at(config.type)->Title());
                   }),
    };
}

}  // namespace velkor
