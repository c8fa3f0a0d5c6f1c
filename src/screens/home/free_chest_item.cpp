/*
 * Shows the free chest as a pair of pictures, with a timer while none is ready and a count once
 * one is. BuildFreeChestItem fills the references, Setup takes the chest and its title, and
 * OnUpdate derives everything else from how many chests have accumulated.
 */
#include "screens/home/free_chest_item.h"

#include "foundation/text/formatting.h"
#include "metagame/profile/chest_item.h"
#include "screens/home/chest_slot_kit.h"

namespace velkor::home {

void FreeChestItem::Setup(std::shared_ptr<const velkor::ChestItem> chest) {
    _chest = std::move(chest);
    if (!_chest) return;
    title->SetText(_chest->Title());
    // Draws the state at once, so the item does not show the template's look until the next frame.
    OnUpdate();
}

void FreeChestItem::OnUpdate() {
    if (!_chest) return;
    const int ready = _chest->CurrentAccumulated();
    // None ready leaves both pictures dim; one ready lights the first and keeps the second dim;
    // two or more light both.
    lockedImages[0]->SetActive(ready == 0);
    lockedImages[1]->SetActive(ready < 2);
    availableImages[0]->SetActive(ready > 0);
    availableImages[1]->SetActive(ready > 1);
    nextInGroup->SetActive(ready == 0);
    readyGroup->SetActive(ready > 0);
    timer->SetText(Utils::FormatTimeSpanShorter(_chest->RemainingTimeToUnlock()));
    if (amount) {
        amount->Owner().SetActive(ready > 0);
        amount->SetText(fmt::format("x{}", ready));
    }
}

void BuildFreeChestItem(FreeChestItem& item) {
    using namespace theme;
    // Binds the dim and the bright picture of one place to the same index, the pairing OnUpdate
    // relies on to swap them.
    const auto chest = [&item](size_t i) {
        return Layers(
            Icon("icons/chest_bronze", ChestSlotPicture * 0.75f).Opacity(0.35f).Into(item.lockedImages[i]),
            Icon("icons/chest_bronze", ChestSlotPicture * 0.75f).Into(item.availableImages[i]));
    };
    Compose(item,
            ChestSlotGround(
                Colors::Panel, Row(Gap::None, chest(0), chest(1)), ChestSlotTitle().Into(item.title),
                Row(Gap::Tiny, Icon("glyph/timer", 28), Digits().Into(item.timer)).Into(item.nextInGroup),
                Row(Gap::Tiny, Caption("chests.ready").Tint(Colors::Good),
                    Digits().Tint(Colors::Good).Into(item.amount))
                    .Into(item.readyGroup))
                .Size(ChestSlotSize.x, ChestSlotSize.y)
                .OnClick(item, &FreeChestItem::Clicked));
}

}  // namespace velkor::home
