/*
 * Shows a chest from closed to dealt out, driven from outside one step at a time. Setup clears the
 * last chest's cards and starts a single shake; the end of it is reported through an event, and
 * WaitAndShake has to be called for the next one. OpenChest plays the flash, which swaps the
 * picture and the texts at its peak and calls the given function once it has faded. AnimateReward
 * then brings in one card per call and pushes the earlier ones back. SetupChest has to come before
 * the opening, since the open chest's title is taken from it.
 */
#include "screens/rewards/chest_view.h"

#include "data/config_database.h"
#include "data/economy/gacha_data.h"
#include "engine/canvas/ui_motions.h"
#include "engine/core/random.h"
#include "engine/scene/waits.h"
#include "foundation/text/localizer.h"
#include "screens/rewards/reward_controller.h"
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

/// From the middle of the stage: the closed chest stands in the middle and steps aside with the first
/// reward, which leaves room for the cards to land on its right.
constexpr Vector2 ChestAsidePosition{-460.0f, 0.0f};
constexpr Vector2 RewardEndPosition{420.0f, 0.0f};

}  // namespace

// The chest and its three animations.

void ChestImage::SetChest(const GachaData& gacha) {
    openedImage->SetSprite(gacha.iconOpened);
    closedImage->SetSprite(gacha.icon);
}

void ChestShakingAnimation::Run() {
    if (!root) root = GetRect();
    Kill();
    _animationSequence =
        Tween::Sequence(*root)
            .Append(Shake(ShiftOf(*root), positionStrength, duration, positionVibrato, positionRandomness))
            .Join(
                Shake(LocalAnglesOf(*root), rotationStrength, duration, rotationVibrato, rotationRandomness))
            .OnComplete([this] {
                if (OnComplete) OnComplete();
            });
    _animationSequence.Play();
}

void ChestFlashAnimation::Run() {
    // The flash object is hidden between runs, and this search comes before it is switched on, so
    // inactive objects have to be included.
    if (!imageFlash) imageFlash = *Owner().GetComponentInChildren<Graphic>(Inactive::Include);
    Owner().SetActive(true);
    Kill();
    // With the default durations the peak callback comes at 0.3 s, the flash holds until 0.6 s and
    // is gone at 0.9 s.
    _animationSequence =
        Tween::Sequence(*imageFlash)
            .Append(FadeTo(*imageFlash, fadeEndValue, durationFadeIn).SetEase(Ease::InOutSine))
            .AppendCallback([this] {
                if (OnFlashPeak) OnFlashPeak();
            })
            .AppendInterval(durationInterval)
            .Append(FadeTo(*imageFlash, 0.0f, durationFadeOut).SetEase(Ease::InOutSine))
            .OnComplete([this] {
                // Hidden before the callback runs: if the callback started another flash, hiding
                // afterwards would switch that one off.
                Owner().SetActive(false);
                if (OnComplete) OnComplete();
            });
    _animationSequence.Play();
}

void ChestFlashAnimation::Kill() {
    _animationSequence.Kill();
    if (imageFlash) Tween::KillAll(*imageFlash);
}

void ChestJumpAnimation::Run() {
    if (!root) root = GetRect();
    // Recorded on the first run only, because a later one may find the chest in mid-hop, where its
    // shift is not its resting place.
    if (!_originalPosition) _originalPosition = root->Shift();
    Kill();
    // The hop starts from wherever the chest is. Interrupted at a height of 40, it aims for 50
    // with the default offset of 10, and the completion then returns it to the recorded position,
    // so repeated hops do not add up.
    const Vector2 end = root->Shift() + offset;
    _animationSequence = Tween::Sequence(*root)
                             .Append(Jump(ShiftOf(*root), {end.x, end.y, 0.0f}, jumpPower, 1, duration))
                             .Join(Shake(LocalAnglesOf(*root), rotationStrength, duration, rotationVibrato,
                                         rotationRandomness))
                             .OnComplete([this] { root->SetShift(*_originalPosition); });
    _animationSequence.Play();
}

void ChestJumpAnimation::Kill() {
    _animationSequence.Kill();
    if (root) Tween::KillAll(*root);
}

// The view.

void ChestView::Setup(const ChestViewModel&) {
    ResetRewards();
    labelTitle->SetText(LocalizedText("chest.title"));
    labelHint->SetText(LocalizedText("chest.tap_to_open"));
    imageChest->SetState(ChestImageState::Closed);
    state = ChestState::Waiting;
    AnimateChestShaking();
}

void ChestView::ResetRewards() {
    // The moves must end before the cards are destroyed, since their completion callbacks hold
    // plain references to them.
    for (auto& [view, animation] : _rewardAnimations) animation.sequence.Kill();
    _rewardAnimations.clear();
    rewards.clear();
    rewardStartPoint->DestroyChildren();
    // A slide still under way would carry the slot off again after the reset to zero.
    Tween::KillAll(*chestSlot);
    chestSlot->SetShift(Vector2::Zero);
}

void ChestView::AnimateChestShaking() {
    animationShake->OnComplete = [this] { OnCompleteShakeAnimation(); };
    animationShake->Run();
}

void ChestView::WaitAndShake() {
    // Stopping the pending pause first keeps one at a time: two calls in a row lead to one shake.
    _waitAndShake.Stop();
    _waitAndShake = StartRoutine(PauseThenShake());
}

Routine ChestView::PauseThenShake() {
    co_await Seconds(Service<Random>().Range(0.6f, 0.8f));
    AnimateChestShaking();
}

void ChestView::SetupChest(const GachaData& gacha, std::string title) {
    imageChest->SetChest(gacha);
    _chestTitle = std::move(title);
}

void ChestView::ShowChestOpen() {
    imageChest->SetState(ChestImageState::Open);
    labelTitle->SetText(_chestTitle);
    labelHint->SetText(LocalizedText("rewards.tap_to_continue"));
}

void ChestView::OpenChest(std::function<void()> completed) {
    // Both callbacks are set before the flash runs. The first fires while the flash is at its
    // strongest, which masks the change of picture; the second is the caller's and waits for the
    // fade to end.
    animationFlash->OnFlashPeak = [this] { ShowChestOpen(); };
    animationFlash->OnComplete = std::move(completed);
    animationFlash->Run();
}

void ChestView::AnimateReward(RewardView& reward) {
    // The new card joins the list only at the end, so an empty list here means the first reward,
    // and the loop below does not touch the new card.
    if (rewards.empty()) ShiftTo(*chestSlot, ChestAsidePosition, moveDuration).SetEase(Ease::OutQuad).Play();
    animationJump->Run();
    for (const Ref<RewardView>& earlier : rewards) {
        if (!earlier) continue;
        UIRect& rect = earlier->GetRect();
        const float alpha = earlier->CanvasGroup().Alpha() * 0.5f;
        // The step is multiplied by the card's scale, so the row tightens as cards shrink. From
        // rest at full size and alpha, a card moves 330 left to scale 0.82 and alpha 0.5, and the
        // next time 270.6 left to scale 0.6724 and alpha 0.25.
        Animate(*earlier, rect.Position() + moveLeft * rect.Scale().x, rect.Scale().x * scaleDownFactor,
                scaleDownDuration, alpha);
    }
    UIRect& rect = reward.GetRect();
    rect.Pin(Anchor::Center);
    rect.SetScale(0.0f);
    Animate(reward, rewardEndPoint->Position(), 1.0f, scaleDuration, std::nullopt);
    rewards.emplace_back(reward);
}

void ChestView::Animate(RewardView& reward, Vector2 position, float scale, float seconds,
                        std::optional<float> alpha) {
    // A tap that comes before the last move has ended puts the card where that move was taking it.
    if (RewardAnimation* running = FindValue(_rewardAnimations, &reward)) {
        const RewardAnimation target = *running;
        running->sequence.Kill();
        SnapTo(reward, target);
    }
    UIRect& rect = reward.GetRect();
    Tween sequence = Tween::Sequence(rect)
                         .Append(MoveTo(rect, position, moveDuration))
                         .Join(ScaleTo(rect, scale, seconds));
    if (alpha) sequence = sequence.Join(FadeTo(reward.CanvasGroup(), *alpha, seconds));
    const RewardAnimation target{sequence, position, scale, alpha};
    // The entry stays after the move has ended; the next call then finds it and snaps the card to
    // where that move left it.
    _rewardAnimations[&reward] = target;
    sequence.OnComplete([&reward, target] { SnapTo(reward, target); }).Play();
}

void ChestView::SnapTo(RewardView& reward, const RewardAnimation& target) {
    reward.GetRect().SetPosition(target.position);
    reward.GetRect().SetScale(target.scale);
    if (target.alpha) reward.CanvasGroup().SetAlpha(*target.alpha);
}

void BuildChestImage(ChestImage& image) {
    using namespace theme;
    Compose(image, Layers(Glow(Colors::SoftCurrency.WithAlpha(0.35f), 640.0f).At(Anchor::Center),
                          Icon({}, 360.0f).At(Anchor::Center).Into(image.closedImage),
                          Icon({}, 360.0f).At(Anchor::Center).Hidden().Into(image.openedImage))
                       .Size(420.0f));
    image.toggleableObjects = {{ChestImageState::Closed, {&image.closedImage->Owner()}},
                               {ChestImageState::Open, {&image.openedImage->Owner()}}};
}

void BuildChestView(ChestView& view) {
    using namespace theme;
    // The slot slides aside while the widget inside it shakes and hops. On separate rects the two
    // can overlap, as they do with the first reward, without writing to the same shift.
    const Node chest = Area(Widget(BuildChestImage)
                                .At(Anchor::Center)
                                .With<ChestShakingAnimation>()
                                .With<ChestJumpAnimation>()
                                .Into(view.imageChest)
                                .Into(view.animationShake)
                                .Into(view.animationJump))
                           .Fill()
                           .Into(view.chestSlot);
    const Node flash = Node("Flash")
                           .Fill(Insets::All(-4.0f * Gap::Margin))
                           .With<ChestFlashAnimation>()
                           .Add(Block(Color::White.WithAlpha(0.0f)).Fill())
                           .Hidden()
                           .Into(view.animationFlash);
    const Node stage = Area(chest, Area().Fill().Into(view.rewardStartPoint),
                            Area().Size(1.0f).At(Anchor::Center, RewardEndPosition).Into(view.rewardEndPoint))
                           .Grow()
                           .FillWidth();
    // Enter too, since it continues from the podium before and from the summary after.
    Page(view,
         Node("Tap area")
             .Fill()
             .OnClick([&view] { view.Click(); })
             .With<KeyShortcut>(Key::Space)
             .With<KeyShortcut>(Key::Enter),
         Column(Gap::Large, Title().AlignX(Align::Center).Into(view.labelTitle), stage,
                Heading().UpperCase().AlignX(Align::Center).Pulsing().Into(view.labelHint)),
         flash);
}

ViewTemplate ChestTemplate() {
    // Nothing here listens for the end of the shake, so the chest trembles once and then rests.
    return TemplateRow(BuildChestView, [](ChestView& view) {
        const auto database = ConfigDatabase::BuiltIn();
        view.SetupChest(*database->Gachas().begin()->second, database->Gachas().begin()->second->Title());
        view.Setup({});
    });
}

}  // namespace velkor
