/*
 * Builds example chests from the catalogue and puts them into the chest-slot widgets, for the
 * template table and for a gallery panel. Sample sets a chest's unlock moment as an offset from
 * now, and NotStarted strips that moment; the widgets' own Setup turns the chests into the states
 * on show. ChestSlotTemplates draws on the built-in catalogue, while ShowChestSlots uses the
 * database it is handed.
 */
#include "screens/home/chest_slots_sample.h"

#include "data/config_database.h"
#include "foundation/time/app_date_time.h"
#include "metagame/profile/chest_item.h"
#include "screens/home/chest_slot_item.h"
#include "screens/home/daily_chest_item.h"
#include "screens/home/free_chest_item.h"

namespace velkor {
namespace {

using namespace theme;

const ConfigDatabase& Catalogue() {
    // Created on first use and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    return *database;
}

/// A chest of the catalogue's first of that type, in the second tour, ready that many seconds from now.
std::shared_ptr<ChestItem> Sample(const ConfigDatabase& database, ChestType type, double readyIn,
                                  int points = 0) {
    for (const auto& chest : database.Chests()) {
        if (chest->config.type != type) continue;
        return std::make_shared<ChestItem>(
            chest, ChestResponse{.id = chest->id,
                                 .tour = 1,
                                 .unlockPoints = points,
                                 .lockedUntil = AppDateTime::UtcNow().AddSeconds(readyIn)});
    }
    throw std::logic_error("the catalogue has no chest of that type");
}

std::shared_ptr<ChestItem> NotStarted(const ConfigDatabase& database) {
    auto chest = Sample(database, ChestType::Cycle, 0.0);
    // With no lockedUntil the chest has no unlock moment at all, unlike an offset of zero, which
    // would be a moment already reached.
    chest->lockedUntil.reset();
    return chest;
}

constexpr float SecondsPerGem = 600.0f;
constexpr double Hours = 3600.0;

}  // namespace

TemplateTable ChestSlotTemplates() {
    return {
        TemplateRow(home::BuildChestItem,
                    [](home::ChestItem& item) {
                        // 2.25 h is 8100 s; at 600 s a gem that is 13.5, which rounds up to 14
                        // gems.
                        item.Setup(1, Sample(Catalogue(), ChestType::Cycle, 2.25 * Hours), false,
                                   SecondsPerGem);
                    }),
        TemplateRow(
            home::BuildFreeChestItem,
            [](home::FreeChestItem& item) { item.Setup(Sample(Catalogue(), ChestType::Free, -1.0)); }),
        TemplateRow(
            home::BuildDailyChestItem,
            [](home::DailyChestItem& item) { item.Setup(Sample(Catalogue(), ChestType::Daily, -1.0, 4)); }),
    };
}

UIRect& ShowChestSlots(UIRect& parent, const ConfigDatabase& database) {
    Ref<UIRect> slotRow, pileRow;
    UIRect& panel = Card(Gap::Medium, Row(Gap::Small).Named("Slots").Into(slotRow),
                         Row(Gap::Small).Named("Piles").Into(pileRow))
                        .At(Anchor::Center)
                        .OnLayer(SortLayer::PopUp)
                        .Build(parent);
    // Into fills both references during Build, so they can be dereferenced only from here on.
    UIRect& slots = *slotRow;
    UIRect& piles = *pileRow;
    // In order: empty, waiting to be started, unlocking, ready. The loop below counts on four
    // entries, and gives the tap hint to index 1, the chest not started.
    const std::shared_ptr<ChestItem> slotChests[] = {nullptr, NotStarted(database),
                                                     Sample(database, ChestType::Cycle, 2.25 * Hours),
                                                     Sample(database, ChestType::Cycle, -1.0)};
    for (int i = 0; i < 4; ++i)
        Spawn(slots, home::BuildChestItem).Setup(i, slotChests[i], i == 1, SecondsPerGem);
    const auto freeChest = Sample(database, ChestType::Free, 3.5 * Hours);
    Spawn(piles, home::BuildFreeChestItem).Setup(freeChest);
    // Lies one full unlock time further back than a chest that became ready a second ago, to show
    // a larger pile.
    Spawn(piles, home::BuildFreeChestItem)
        .Setup(Sample(database, ChestType::Free, -1.0 - freeChest->UnlockTime()));
    Spawn(piles, home::BuildDailyChestItem).Setup(Sample(database, ChestType::Daily, 5.0 * Hours));
    // Setup caps the points at the chest's goal, so 10 shows as the goal where that is lower.
    for (const int points : {4, 10})
        Spawn(piles, home::BuildDailyChestItem).Setup(Sample(database, ChestType::Daily, -1.0, points));
    return panel;
}

}  // namespace velkor
