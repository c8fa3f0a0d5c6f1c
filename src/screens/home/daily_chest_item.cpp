/*
 * Shows the daily chest as locked with a timer, as collecting points, or as ready to open. Setup
 * fills in the chest's title and points and then calls OnUpdate, which goes on to choose the
 * visible groups from the chest's state. UpdateUnlockpoints only records a start and a target;
 * OnUpdate moves the number between them, through ShowPoints.
 */
#include "screens/home/daily_chest_item.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "foundation/text/formatting.h"
#include "metagame/profile/chest_item.h"
#include "screens/home/chest_slot_kit.h"

namespace velkor::home {

void DailyChestItem::Setup(std::shared_ptr<const velkor::ChestItem> chest) {
    _chest = std::move(chest);
    // Drops a count still running for the previous chest, which would otherwise overwrite the new
    // points.
    _countTime = -1.0f;
    if (!_chest) return;
    title->SetText(_chest->Title());
    slider->SetRange(0.0f, static_cast<float>(_chest->UnlockPoints()));
    // std::clamp needs its lower bound not to exceed the upper, so UnlockPoints must not be
    // negative.
    ShowPoints(std::clamp(_chest->currentUnlockPoints, 0, _chest->UnlockPoints()));
    OnUpdate();
}

void DailyChestItem::UpdateUnlockpoints(int target) {
    // Starts from the number on show, so a new target in the middle of a count causes no jump.
    _fromPoints = _points;
    _toPoints = target;
    _countTime = 0.0f;
}

void DailyChestItem::ShowPoints(int points) {
    _points = points;
    // A count can run without a chest, since OnUpdate advances it before its null check; the goal
    // then reads 0.
    pointsLabel->SetText(fmt::format("{}/{}", points, _chest ? _chest->UnlockPoints() : 0));
    slider->SetValue(static_cast<float>(points));
}

void DailyChestItem::OnUpdate() {
    if (_countTime >= 0.0f) {
        // Unscaled time keeps the count running when game time is slowed or paused. _countTime is
        // the fraction done, from 0 to 1.
        _countTime += Time::UnscaledDelta() / PointsSeconds;
        if (_countTime > 1.0f) {
            _countTime = -1.0f;
            ShowPoints(_toPoints);
        } else {
            // The cast drops the fraction: from 4 to 10, a quarter of the way is 5.5 and shows 5.
            ShowPoints(static_cast<int>(
                Lerp(static_cast<float>(_fromPoints), static_cast<float>(_toPoints), _countTime)));
        }
    }
    if (!_chest) return;
    const int ready = _chest->CurrentAccumulated();
    const bool opens = _chest->CanOpen();
    // With none ready, the dim picture and the timer show. With one or more, the glowing picture
    // shows, with the points bar until the chest opens and the caption after that.
    lockedImage->SetActive(ready == 0);
    availableGroup->SetActive(ready > 0);
    nextInGroup->SetActive(ready == 0);
    pointsGroup->SetActive(ready > 0 && !opens);
    readyGroup->SetActive(ready >= 1 && opens);
    timer->SetText(Utils::FormatTimeSpanShorter(_chest->RemainingTimeToUnlock()));
}

void BuildDailyChestItem(DailyChestItem& item) {
    using namespace theme;
    const Node picture =
        Layers(Icon("icons/chest_silver", ChestSlotPicture).Opacity(0.35f).Into(item.lockedImage),
               Layers(Glow(Colors::Accent.WithAlpha(0.4f), ChestSlotPicture * 1.2f),
                      Icon("icons/chest_silver", ChestSlotPicture))
                   .Into(item.availableGroup));
    Compose(
        item,
        ChestSlotGround(
            Colors::Panel, picture, ChestSlotTitle().Into(item.title),
            Row(Gap::Tiny, Icon("glyph/timer", 28), Digits().Into(item.timer)).Into(item.nextInGroup),
            Column(Gap::Tiny, ProgressBar(Colors::Accent, 16.0f, Colors::Ink).Width(160.0f).Into(item.slider),
                   Digits().Into(item.pointsLabel))
                .AlignX(Align::Center)
                .Into(item.pointsGroup),
            Caption("chests.open_now").Tint(Colors::Good).Into(item.readyGroup))
            .Size(ChestSlotSize.x, ChestSlotSize.y)
            .OnClick(item, &DailyChestItem::Clicked));
}

}  // namespace velkor::home
