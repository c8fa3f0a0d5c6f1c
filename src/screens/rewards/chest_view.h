#pragma once

#include <functional>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/core/ordered_map.h"
#include "engine/core/routine.h"
#include "ui/framework/view.h"
#include "ui/templates/view_template.h"
#include "ui/widgets/stateful_view.h"

namespace velkor {

struct GachaData;
class RewardView;

enum class ChestImageState { Closed, Open };
using ChestImageToggleableObjects = ToggleableObjects<ChestImageState>;

/// The chest, closed or open: each state shows the objects that the template lists for it.
class ChestImage final : public ViewComponent<ChestImageState> {
public:
    void SetChest(const GachaData& gacha);

    Ref<Picture> openedImage, closedImage;
};

/// The chest trembles, to say that it is waiting for a tap.
class ChestShakingAnimation final : public UIComponent {
public:
    void Run();
    void Kill() { _animationSequence.Kill(); }

    Ref<UIRect> root;
    float duration = 0.3f;  ///< s
    Vector3 positionStrength{45.0f, 10.0f, 30.0f};
    int positionVibrato = 15;
    float positionRandomness = 90.0f;
    Vector3 rotationStrength{1.0f, 1.0f, 15.0f};
    int rotationVibrato = 30;
    float rotationRandomness = 45.0f;
    std::function<void()> OnComplete;

private:
    Tween _animationSequence;
};

/// A white flash over the chest; at its peak the chest opens.
class ChestFlashAnimation final : public UIComponent {
public:
    void Run();
    void Kill();

    Ref<Graphic> imageFlash;
    float fadeEndValue = 0.9f;
    float durationFadeIn = 0.3f;    ///< s
    float durationInterval = 0.3f;  ///< s
    float durationFadeOut = 0.3f;   ///< s
    std::function<void()> OnFlashPeak;
    std::function<void()> OnComplete;

private:
    Tween _animationSequence;
};

/// The open chest hops as each reward leaves it.
class ChestJumpAnimation final : public UIComponent {
public:
    void Run();
    void Kill();

    Ref<UIRect> root;
    float duration = 0.3f;  ///< s
    Vector2 offset{0.0f, 10.0f};
    float jumpPower = 90.0f;
    Vector3 rotationStrength{1.0f, 1.0f, 15.0f};
    int rotationVibrato = 30;
    float rotationRandomness = 45.0f;

private:
    Tween _animationSequence;
    std::optional<Vector2> _originalPosition;
};

struct ChestViewModel {};

/// One chest at a time: it shakes until tapped, flashes open, and deals its rewards out one per tap.
class ChestView final : public AView<ChestViewModel> {
public:
    enum class ChestState { Waiting, ReadyToOpen, Opening, Opened };

    void Setup(const ChestViewModel& model) override;

    UIRect& ContainerRewards() const { return *rewardStartPoint; }
    void WaitAndShake();
    void OpenChest(std::function<void()> completed);
    /// The newest reward flies to the end point; the earlier ones slide aside and shrink.
    void AnimateReward(RewardView& reward);
    /// The chest's picture, and `title` for its name once it stands open.
    void SetupChest(const GachaData& gacha, std::string title);
    /// The chest stands open, and the title names it instead of asking to open it.
    void ShowChestOpen();
    /// The tap area calls it.
    void Click() { OnClick(); }

    Ref<Label> labelTitle;
    Ref<Label> labelHint;  ///< under the stage: open the chest, then go on
    Ref<ChestImage> imageChest;
    Ref<ChestShakingAnimation> animationShake;
    Ref<ChestFlashAnimation> animationFlash;
    Ref<ChestJumpAnimation> animationJump;
    Ref<UIRect> chestSlot;  ///< holds the chest: in the middle while closed, aside once rewards come
    Ref<UIRect> rewardStartPoint;
    Ref<UIRect> rewardEndPoint;  ///< under the start point, where the newest reward lands
    Vector2 moveLeft{-330.0f, 0.0f};
    float scaleDownFactor = 0.82f;
    float scaleDownDuration = 0.1f;  ///< s
    float moveDuration = 0.25f;      ///< s
    float scaleDuration = 0.3f;      ///< s

    std::vector<Ref<RewardView>> rewards;  ///< on screen, oldest first
    ChestState state = ChestState::Waiting;

    Event<> OnClick;
    Event<> OnCompleteShakeAnimation;

private:
    struct RewardAnimation {
        Tween sequence;
        Vector2 position;
        float scale = 1.0f;
        std::optional<float> alpha;
    };

    void ResetRewards();
    void AnimateChestShaking();
    void Animate(RewardView& reward, Vector2 position, float scale, float seconds,
                 std::optional<float> alpha);
    static void SnapTo(RewardView& reward, const RewardAnimation& target);
    Routine PauseThenShake();

    OrderedMap<const RewardView*, RewardAnimation> _rewardAnimations;
    RoutineHandle _waitAndShake;
    std::string _chestTitle;
};

void BuildChestView(ChestView& view);
ViewTemplate ChestTemplate();

}  // namespace velkor
