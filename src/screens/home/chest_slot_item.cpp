/*
 * Draws one slot of the chest bar from a chest that it only reads. BuildChestItem lays out four
 * backgrounds and fills the item's references, so it has to run before Setup, which picks the
 * background for the chest's state. From then on OnUpdate refreshes the times and the gem price,
 * and moves the slot to its open look once the chest can be opened.
 */
#include "screens/home/chest_slot_item.h"

#include <cmath>

#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/chest_item.h"
#include "screens/home/chest_slot_kit.h"

namespace velkor::home {

void ChestItem::Setup(int slotIndex, std::shared_ptr<const velkor::ChestItem> chest, bool showTapToUnlock,
                      float secondsPerHardCurrency) {
    _slotIndex = slotIndex;
    _chest = std::move(chest);
    // The rate divides both gem prices, so zero or a negative value falls back to 1.
    _secondsPerHardCurrency = secondsPerHardCurrency > 0.0f ? secondsPerHardCurrency : 1.0f;
    tapToUnlock->SetActive(showTapToUnlock);
    thumbnail->Owner().SetActive(_chest != nullptr);
    tourLabel->Owner().SetActive(_chest != nullptr);
    if (!_chest) return ShowBackground(emptyBackground);

    thumbnail->SetSprite(_chest->data->icon);
    // Tours count from zero in the data and from one on screen: tour 1 reads as 2.
    tourLabel->SetText(LocalizedText(LocalizationKeys::TourKey, _chest->tour + 1));
    if (_chest->IsUnlocking()) {
        ShowBackground(unlockingBackground);
        tourLabel->Owner().SetActive(false);
        costLabel->SetText(fmt::format(
            "{:.1f}", std::ceil(static_cast<float>(_chest->UnlockTime()) / _secondsPerHardCurrency)));
    } else if (_chest->CanOpen()) {
        ShowBackground(openBackground);
    } else {
        ShowBackground(canUnlockBackground);
    }
}

void ChestItem::OnUpdate() {
    if (!_chest) return;
    if (_chest->IsUnlocking()) {
        const TimeSpan left = _chest->RemainingTimeToUnlock();
        unlockTimeLabel->SetText(Utils::FormatTimeSpanShorter(left));
        // Rounded up, so a started gem counts whole: 8100 s left at 600 s a gem is 13.5, shown as
        // 14.
        costLabel->SetText(fmt::format(
            "{:.0f}", std::ceil(static_cast<float>(left.TotalSeconds()) / _secondsPerHardCurrency)));
    } else if (_chest->CanOpen() && !openBackground->IsActive()) {
        // The IsActive test limits this switch to the first frame that needs it. A slot already
        // open goes on to the last branch, which then writes to a label in a hidden background.
        ShowBackground(openBackground);
    } else {
        fullTimeLabel->SetText(Utils::FormatTimeSpanShorter(TimeSpan::FromSeconds(_chest->UnlockTime())));
    }
}

// Compares object pointers, so exactly one of the four is left active, provided `shown` is one of
// them.
void ChestItem::ShowBackground(const Ref<SceneObject>& shown) {
    for (const Ref<SceneObject>* background :
         {&emptyBackground, &unlockingBackground, &openBackground, &canUnlockBackground})
        (*background)->SetActive(background->Get() == shown.Get());
}

void BuildChestItem(ChestItem& item) {
    using namespace theme;
    Node empty =
        ChestSlotGround(Colors::Ink.WithAlpha(0.45f), Caption("chests.empty_slot").Tint(Colors::Muted));
    Node unlocking = ChestSlotGround(
        Colors::Panel, Row(Gap::Tiny, Icon("glyph/timer", 28), Digits().Into(item.unlockTimeLabel)),
        Pill(Gap::Tiny, Icon("icons/gem", 28), Digits().Into(item.costLabel))
            .Background(Colors::HardCurrency.WithAlpha(0.3f), Infinity));
    Node open = ChestSlotGround(Colors::Good.WithAlpha(0.35f), Heading("chests.open").Tint(Colors::Good));
    // tapToUnlock sits inside this background, so the flag given to Setup shows only while the
    // chest waits to be started.
    Node canUnlock = ChestSlotGround(
        Colors::Panel, Row(Gap::Tiny, Icon("glyph/lock", 28), Digits().Into(item.fullTimeLabel)),
        Caption("chests.tap_to_unlock").Tint(Colors::Accent).Into(item.tapToUnlock));
    Compose(item,
            Layers(empty.Fill().Into(item.emptyBackground), unlocking.Fill().Into(item.unlockingBackground),
                   open.Fill().Into(item.openBackground), canUnlock.Fill().Into(item.canUnlockBackground),
                   Column(Gap::Tiny, Icon({}, ChestSlotPicture).Into(item.thumbnail),
                          Caption().Tint(Colors::Muted).Into(item.tourLabel))
                       .At(Anchor::Top, {0.0f, -Gap::Small}))
                .Size(ChestSlotSize.x, ChestSlotSize.y)
                .OnClick(item, &ChestItem::SlotClicked));
}

}  // namespace velkor::home
