/*
 * Builds and drives the cards along the trophy road. SpawnTrophyRoadRewardItem picks one of three
 * layouts by the rewards and runs its builder, which binds the view's references through
 * ItemFrame, and then Setup, which reads them. The base Setup derives the locked, collectable and
 * collected looks from the model; UpdateUnlock and taps act on that state afterwards. The
 * animations share one tween, _director, which is completed before the next one starts.
 */
#include "progression/trophy_road/trophy_road_reward_view.h"

#include <numbers>

#include "foundation/text/formatting.h"
#include "ui/widgets/cars/car_upgrade_kit_view.h"

namespace velkor {
namespace {

using namespace theme;

// With the line of 56 below it, a stop stands 364 + 56 = 420 high.
constexpr Vector2 ItemSize{284.0f, 364.0f};
constexpr float DoubleItemWidth = 400.0f;  ///< two rewards side by side
constexpr float PictureSize = 184.0f;
constexpr float LineLength = 56.0f;  ///< from the card down to the bar
// Shared by the swell of a card and the growth of its tick.
constexpr float PopSeconds = 0.45f;
constexpr float CollectedAlpha = 0.5f;

/// A swell that settles back, as a stop is unlocked or collected.
Tween Pop(UIRect& rect, float swell) {
    // The sine runs from 0 through 1 and back to 0, so the scale starts and ends at 1 whatever the
    // swell. Halfway, a swell of 0.12 gives 1.12 and one of -0.1 gives 0.9, a dip. The ease is
    // linear because the sine already shapes the motion.
    return Tween::Over(rect, PopSeconds,
                       [&rect, swell](float t) {
                           rect.SetScale(1.0f + swell * std::sin(std::numbers::pi_v<float> * t));
                       })
        .SetEase(Ease::Linear)
        .SetUnscaled();
}

/// The frame that every layout shares: the threshold over the card, the states over the picture, and the
/// line down to the bar.
Node ItemFrame(ATrophyRoadRewardView& view, Node picture, Node texts, float width = ItemSize.x) {
    // The opacity group belongs to the card alone, not to the layers over it. Fading a collected
    // stop therefore leaves its tick at full strength, and the swell, which scales RectT, moves
    // only the card.
    const Node card =
        Card(Gap::Tiny,
             Row(Gap::Tiny, Icon("icons/trophy", 36), Digits(TextSize::Body).Into(view._trophies)).Centered(),
             Area(Glow(Colors::Accent.WithAlpha(0.35f), PictureSize * 1.3f).At(Anchor::Center),
                  picture.At(Anchor::Center))
                 .Height(PictureSize),
             texts.Grow())
            .Size(width, ItemSize.y)
            .Padding(Gap::Small)
            .Opacity()
            .Into(view._canvasGroup)
            .OnClick(view, &ATrophyRoadRewardView::Clicked);
    // The marks lie over the card as siblings of it, so Setup can switch each on or off without
    // touching the card's layout.
    return Column(Gap::None,
                  Layers(card,
                         Block(Colors::Action.WithAlpha(0.0f))
                             .Outlined(Colors::Action, 6.0f)
                             .Rounded(PanelRadius)
                             .Fill(Insets::All(-6.0f))
                             .Pulsing()
                             .Into(view._canCollected),
                         // Dimmed until the bar reaches it.
                         Area(Block(Colors::Ink.WithAlpha(0.45f)).Rounded(PanelRadius).Fill(),
                              Layers(Disc(Colors::Ink.WithAlpha(0.8f), 104.0f), Icon("glyph/lock", 56))
                                  .At(Anchor::Center, {0.0f, 8.0f}))
                             .Fill()
                             .Into(view._lockedIcon),
                         Icon("glyph/check_circle", 72)
                             .Tint(Colors::Good)
                             .At(Anchor::TopRight, {Gap::Small, Gap::Small})
                             .Into(view._collectedIcon),
                         Badge("trophy_road.next_prize", Colors::Accent)
                             .At(Anchor::Top, {0.0f, Gap::Large})
                             .Into(view._nextPrize),
                         Badge("trophy_road.tap_to_collect", Colors::Action)
                             .At(Anchor::Bottom, {0.0f, -Gap::Small})
                             .Into(view._collectTip))
                      .Size(width, ItemSize.y),
                  Block(Colors::Muted.WithAlpha(0.6f)).Size(6.0f, LineLength).Into(view._lineImage))
        .Centered();
}

// The caller passes its own references, so the single and the upgrade-kit layouts can share this
// block although their labels are members of different classes.
Node AmountAndTitle(Ref<Label>& amount, Ref<Label>& title) {
    return Column(
        Gap::None, Digits(TextSize::Heading).AlignX(Align::Center).Into(amount),
        Caption().UpperCase().Wrapping(false).Tint(Colors::Muted).AlignX(Align::Center).Into(title));
}

}  // namespace

void ATrophyRoadRewardView::Setup(const TrophyRoadModel::RewardItem& itemModel) {
    // Completed before any state is written, so that an animation of the previous model does not
    // go on over the new look.
    _director.Complete();
    _rewardId = itemModel.RewardId;
    _threshold = itemModel.Trophies;
    _trophies->SetText(Utils::FormatNumber(itemModel.Trophies));
    _unlocked = itemModel.Unlock;
    _collected = itemModel.Collected;
    _lockedIcon->SetActive(!_unlocked);
    _collectedIcon->SetActive(_collected);
    // Everything that can be collected is unlocked and not yet collected; CanCollect, the outline
    // and the tip follow from this one flag.
    _canCollect = !_collected && _unlocked;
    // A stop collected on the last visit keeps its outline although nothing is left to collect;
    // the end of PlayCollected takes it away.
    _canCollected->Owner().SetActive(_canCollect || itemModel.JustCollected);
    _collectTip->SetActive(_canCollect);
    _nextPrize->SetActive(itemModel.NextPrize);
    // Collected earlier gives 0.5; not collected, or just collected, gives 1. In the last case
    // PlayCollected fades the card when it ends.
    _canvasGroup->SetAlpha(!_collected || itemModel.JustCollected ? 1.0f : CollectedAlpha);
    _justCollected = itemModel.JustCollected;
    _lineImage->SetActive(itemModel.ShowLineImage);
    // An inactive item leaves the animation to OnEnable, so it is not spent while nobody can see
    // it.
    if (Owner().IsActive() && _justCollected) PlayCollected();
}

void ATrophyRoadRewardView::OnEnable() {
    if (_justCollected) PlayCollected();
}

// The argument is not read: a call always unlocks. A stop that is already collected loses its lock
// but gets neither outline nor tip.
void ATrophyRoadRewardView::UpdateUnlock(bool) {
    PlayUnlock();
    _unlocked = true;
    _canCollect = !_collected;
    _lockedIcon->SetActive(false);
    _canCollected->Owner().SetActive(_canCollect);
    _collectTip->SetActive(_canCollect);
}

void ATrophyRoadRewardView::Clicked() {
    // A tap on a locked stop asks for its tip instead of collecting.
    if (!_unlocked) return OnShowTip(_rewardId);
    // Without a listener the tap does nothing, so a card shown merely as a picture does not react
    // as if it had been collected.
    if (_collected || !OnColllect.HasHandlers()) return;
    PlayCollect();
    // Raised last, so nothing here touches the view after the handlers have run. The collected
    // look comes with a later Setup, not from the tap.
    OnColllect(_rewardId);
}

void ATrophyRoadRewardView::PlayUnlock() {
    _director.Complete();
    _director = Pop(RectT(), 0.12f);
}

void ATrophyRoadRewardView::PlayCollect() {
    _director.Complete();
    _director = Pop(RectT(), -0.1f);
}

void ATrophyRoadRewardView::PlayCollected() {
    _director.Complete();
    UIRect& tick = UIRect::Of(*_collectedIcon);
    // The tick grows from nothing to full size, and OutBack carries it a little past that before
    // it settles.
    _director = Tween::Over(tick, PopSeconds, [&tick](float t) { tick.SetScale(t); })
                    .SetEase(Ease::OutBack)
                    .SetUnscaled()
                    .OnComplete([this] {
                        // Once played, the stop looks as every collected one does.
                        _canvasGroup->SetAlpha(CollectedAlpha);
                        // Read when the tween ends, not when it starts. It is false for a
                        // collected stop, so the outline goes out here.
                        _canCollected->Owner().SetActive(_canCollect);
                    });
}

void SingleItemTrophyRoadRewardView::Setup(const TrophyRoadModel::RewardItem& itemModel) {
    ATrophyRoadRewardView::Setup(itemModel);
    // A stop without rewards still shows its threshold and state from the base; only the picture
    // and texts stay as they were.
    if (itemModel.Rewards.empty()) return;
    const auto& reward = itemModel.Rewards.front();
    _icon->SetSprite(reward.Icon);
    _amount->SetText(Utils::FormatNumber(reward.Amount));
    _title->SetText(reward.Title);
}

void DoubleItemTrophyRoadRewardView::Setup(const TrophyRoadModel::RewardItem& itemModel) {
    ATrophyRoadRewardView::Setup(itemModel);
    // Bounded by both the rewards and the labels, so a model with one reward fills the first
    // column and one with three leaves out the third.
    for (size_t i = 0; i < itemModel.Rewards.size() && i < _amounts.size(); ++i) {
        _amounts[i]->SetText(fmt::format("x{}", itemModel.Rewards[i].Amount));
        _titles[i]->SetText(itemModel.Rewards[i].Title);
    }
    // Each picture names the reward it shows by Index, and one whose index has no reward keeps its
    // sprite.
    for (const IconInfo& info : _icons) {
        if (info.Index < std::ssize(itemModel.Rewards))
            info.Icon->SetSprite(itemModel.Rewards[static_cast<size_t>(info.Index)].Icon);
    }
}

void UpgradeKitTrophyRoadRewardView::Setup(const TrophyRoadModel::RewardItem& itemModel) {
    ATrophyRoadRewardView::Setup(itemModel);
    if (itemModel.Rewards.empty()) return;
    const auto& reward = itemModel.Rewards.front();
    // The kit's widget takes three sprites: the rarity background, the module and the car
    // category.
    _upgradeKitView->Setup({reward.Color, reward.Icon, reward.CategoryIcon});
    _amount->SetText(fmt::format("x{}", reward.Amount));
    _title->SetText(reward.Title);
}

void BuildSingleItemTrophyRoadRewardView(SingleItemTrophyRoadRewardView& view) {
    Compose(view, ItemFrame(view, Artwork({}, {PictureSize * 1.4f, PictureSize}).Into(view._icon),
                            AmountAndTitle(view._amount, view._title)));
}

void BuildDoubleItemTrophyRoadRewardView(DoubleItemTrophyRoadRewardView& view) {
    // Sized before the loop, so that no element moves once its Icon has been bound.
    view._icons.resize(2);
    Node picture = Row(Gap::Tiny);
    Node texts = Row(Gap::Tiny);
    for (int i = 0; i < 2; ++i) {
        view._icons[static_cast<size_t>(i)].Index = i;
        picture.Add(Artwork({}, {DoubleItemWidth / 2.0f - Gap::Medium, PictureSize * 0.7f})
                        .Into(view._icons[static_cast<size_t>(i)].Icon));
        // The labels are bound in loop order, which is what lets Setup find a column's amount and
        // title by the reward's index.
        texts.Add(Column(Gap::None, Digits(TextSize::Body).AlignX(Align::Center).Into(view._amounts),
                         Caption().Tint(Colors::Muted).AlignX(Align::Center).Into(view._titles))
                      .Width(DoubleItemWidth / 2.0f - Gap::Medium));
    }
    Compose(view, ItemFrame(view, picture, texts.Centered(), DoubleItemWidth));
}

void BuildUpgradeKitTrophyRoadRewardView(UpgradeKitTrophyRoadRewardView& view) {
    Compose(
        view,
        ItemFrame(view, Widget(BuildCarUpgradeKitView).Into(view._upgradeKitView).Size(PictureSize * 0.85f),
                  AmountAndTitle(view._amount, view._title)));
}

ATrophyRoadRewardView& SpawnTrophyRoadRewardItem(UIRect& parent, const TrophyRoadModel::RewardItem& item) {
    const RewardType first = item.Rewards.empty() ? RewardType::NoPrize : item.Rewards.front().Type;
    ATrophyRoadRewardView* made = nullptr;
    // The count is tested before the type, so a pair that begins with an upgrade kit still gets
    // the double card. Any other count goes by the first reward.
    if (item.Rewards.size() == 2) {
        made = &Spawn(parent, BuildDoubleItemTrophyRoadRewardView);
    } else if (first == RewardType::UpgradeKit) {
        made = &Spawn(parent, BuildUpgradeKitTrophyRoadRewardView);
    } else {
        auto& single = Spawn(parent, BuildSingleItemTrophyRoadRewardView);
        // The artwork is built at 257.6 by 184 and becomes 128.8 by 92 for a currency. The view
        // has just been spawned, so the halving is applied once.
        if (first == RewardType::Soft || first == RewardType::Hard) {
            UIRect& icon = single.Icon().GetRect();
            icon.SetSize(icon.Size() * 0.5f);
        }
        made = &single;
    }
    // Setup is virtual, so this runs the override of the layout chosen above.
    made->Setup(item);
    return *made;
}

}  // namespace velkor
