/*
 * Builds and animates the parts of the matchmaking screen: track thumbs, the roller that cycles
 * through them, the countdown, the ellipsis and the rows of rivals and rewards. Each Build
 * function composes a widget and binds its references, so it has to run before Setup or Play uses
 * them. The roller advances by hand in OnUpdate and the ellipsis in a routine, while the countdown
 * and the fades are tweens. Whatever can be started twice first stops its earlier run, or resets
 * its state, so that two runs do not drive the same widgets.
 */
#include "screens/matchmaking/matchmaking_widgets.h"

#include <algorithm>
#include <optional>

#include "data/race/track_data.h"
#include "engine/canvas/ui_motions.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "foundation/text/localizer.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

constexpr Vector2 ThumbSize{440.0f, 248.0f};
// Three quarters of the full size on both axes, 330 by 186, so the picture keeps its proportions.
constexpr Vector2 CompactThumbSize{ThumbSize.x * 0.75f, ThumbSize.y * 0.75f};

// The found and the searching content lie on top of each other in one card, and the thumb's Setup
// shows one of them. The card starts transparent; its owner fades it in through tweenAlpha.
void BuildOpponentThumb(MatchmakingOpponentThumbView& view) {
    const Node found =
        Column(
            Gap::Tiny, Artwork({}, {172, 86}).Into(view.carImg),
            Row(Gap::Tiny, CountryFlag(40).Into(view.flagImg), PlayerName().Grow().Into(view.playerNameLbl)),
            Row(Gap::Tiny, Icon("icons/trophy", 32), Digits(TextSize::Body).Into(view.trophiesLbl), Spacer(),
                Icon({}, 36).Into(view.classImg)))
            .Into(view.playerFoundContainer);
    const Node searching = Column(Gap::Small, Spinner(64), Caption("matchmaking.searching"))
                               .AlignX(Align::Center)
                               .Into(view.searchingContainer);
    Compose(view, Card(Gap::None, Layers(found, searching))
                      .Size(196, 180)
                      .Padding(Gap::Small)
                      .Opacity(0.0f)
                      .Into(view.tweenAlpha));
}

}  // namespace

// One track.

TrackThumbViewModel TrackThumbViewModel::Of(const TrackData& track) {
    return {.name = LocalizedText(track.trackTitle), .icon = track.background};
}

void TrackThumbView::Setup(const TrackThumbViewModel& model) {
    trackNameLbl->SetText(model.name);
    trackIconImg->SetSprite(model.icon);
    trackMinimapImg->SetSprite(model.minimap);
    // The whole object is hidden when there is no minimap, so no empty icon stays on the picture.
    // TrackThumbViewModel::Of sets only the name and the icon.
    trackMinimapImg->Owner().SetActive(!model.minimap.empty());
}

namespace {

/// `nameSize` in canvas units: a compact thumb's name keeps to the lower part of the picture. Without one
/// the name is kept but not shown, for a card that names the track beside the picture.
void ComposeTrackThumb(TrackThumbView& view, Vector2 size, std::optional<float> nameSize) {
    // A long name shrinks to stay on the picture.
    Node name = Plate(Gap::Small, Heading()
                                      .Configure<Label>([nameSize](Label& label) {
                                          if (nameSize) label.SetFontSize(*nameSize);
                                      })
                                      .Into(view.trackNameLbl))
                    .MaxWidth(size.x - 2 * Gap::Small)
                    .At(Anchor::BottomLeft, {Gap::Small, Gap::Small});
    // Hidden rather than left out, so that trackNameLbl is bound in both variants and Setup can
    // write to it without a check.
    if (!nameSize) name.Hidden();
    Compose(view,
            Layers(Artwork({}, size, Picture::Mode::Cover)
                       .Into(view.trackIconImg)
                       .Configure<Picture>(
                           [](Picture& picture) { picture.SetOutline({.cornerRadius = PanelRadius}); }),
                   Icon({}, 96).At(Anchor::TopRight, {-Gap::Small, -Gap::Small}).Into(view.trackMinimapImg),
                   std::move(name))
                .Size(size.x, size.y));
}

}  // namespace

void BuildTrackThumbView(TrackThumbView& view) {
    ComposeTrackThumb(view, ThumbSize, std::nullopt);
}

void BuildCompactTrackThumbView(TrackThumbView& view) {
    ComposeTrackThumb(view, CompactThumbSize, TextSize::Caption);
}

// The roller.

void TweenTrackThumbRoller::SetupModels(std::vector<TrackThumbViewModel> models) {
    _current = Mode::Rolling;
    _models = std::move(models);
}

void TweenTrackThumbRoller::Play() {
    // An empty list would make StartCycle divide by zero when it takes the index modulo the count.
    if (_models.empty()) return;
    fadingInView->Owner().SetActive(true);
    fadingOutView->Owner().SetActive(true);
    _playing = true;
    StartCycle();
}

// Each cycle fades one model out and the next one in, wrapping at the end: with three models the
// pairs are 0 and 1, 1 and 2, 2 and 0. The model that has just come in is the next to go out, and
// at progress 0 it has the scale and opacity it ended with, so the two views swap models without a
// visible jump.
void TweenTrackThumbRoller::StartCycle() {
    const int count = static_cast<int>(_models.size());
    fadingOutView->Setup(_models[static_cast<size_t>(_index % count)]);
    fadingInView->Setup(_models[static_cast<size_t>((_index + 1) % count)]);
    // From here on the index names the model coming in, which StopRolling relies on.
    ++_index;
    _cycleTime = 0.0f;
    Show(0.0f);
}

// Starts one last cycle that brings in the chosen model. The index is set to the model before it,
// wrapping at the front: with five models, choosing 0 sets 4, so 4 fades out and 0 fades in.
void TweenTrackThumbRoller::StopRolling(int modelIndex) {
    if (_models.empty()) return;
    const int count = static_cast<int>(_models.size());
    // The time and the incoming model are read before Play, which starts a new cycle and
    // overwrites both.
    const float position = _cycleTime;
    const int comingIn = _index % count;
    _current = Mode::Stop;
    _index = modelIndex - 1 < 0 ? count - 1 : modelIndex - 1;
    Play();
    // If the chosen model was already coming in, its fade goes on from where it was instead of
    // starting again.
    if (modelIndex == comingIn) _cycleTime = position;
}

float TweenTrackThumbRoller::GetTimeToStopRolling() const {
    return (1.0f - _cycleTime) * singleAnimationTime;
}

void TweenTrackThumbRoller::OnUpdate() {
    if (!_playing) return;
    _cycleTime += Time::Delta();
    if (_cycleTime < singleAnimationTime) return Show(_cycleTime / singleAnimationTime);
    // Frames seldom land exactly on the end, so the final state is set outright. In Stop mode the
    // chosen track then stays fully shown; otherwise the next cycle starts from zero and time past
    // the end is dropped.
    Show(1.0f);
    if (_current == Mode::Stop) {
        _playing = false;
        return;
    }
    StartCycle();
}

// The two views mirror each other: one scales from startScale to endScale while the other goes the
// opposite way, and their opacities add up to 1.
void TweenTrackThumbRoller::Show(float progress) {
    const float eased = Eased(Ease::InOutQuad, progress);
    fadingOutView->GetRect().SetScale(Lerp(startScale, endScale, eased));
    fadingInView->GetRect().SetScale(Lerp(endScale, startScale, eased));
    fadingOutCanvasGroup->SetAlpha(1.0f - eased);
    fadingInCanvasGroup->SetAlpha(eased);
}

// Both thumbs lie centred on the same spot and start transparent; nothing is seen until Play shows
// the first model.
void BuildTweenTrackThumbRoller(TweenTrackThumbRoller& roller) {
    const auto thumb = [](Ref<TrackThumbView>& view, Ref<UIGroup>& group) {
        return Widget(BuildTrackThumbView).At(Anchor::Center).Opacity(0.0f).Into(view).Into(group);
    };
    Compose(roller, Area(thumb(roller.fadingOutView, roller.fadingOutCanvasGroup),
                         thumb(roller.fadingInView, roller.fadingInCanvasGroup))
                        .Size(ThumbSize.x, ThumbSize.y));
}

// The countdown.

void TweenCountdown::Play() {
    // An earlier countdown still running would write to the same two labels.
    _tween.Kill();
    // Each number comes in at the start of its second and stays to its end, as the one before it goes, so
    // that the countdown never shows a blank.
    Tween sequence = Tween::Sequence(*this);
    // Counts down to 1: a _countdownTime of 3 gives the steps 3, 2 and 1. In the first step no
    // number precedes, so the outgoing label is blank.
    for (int step = 0; step < _countdownTime; ++step) {
        const int in = _countdownTime - step;
        // The steps share two labels, so texts and starting values are set when a step begins to
        // play; set while the sequence is built, the last step would overwrite the others.
        sequence = sequence.AppendCallback([this, in, first = step == 0] {
            fadingOutLbl->SetText(first ? std::string() : Number(in + 1));
            fadingInLbl->SetText(Number(in));
            fadingOutLbl->GetRect().SetScale(1.0f);
            fadingInLbl->GetRect().SetScale(0.0f);
            fadingOutCanvasGroup->SetAlpha(1.0f);
            fadingInCanvasGroup->SetAlpha(0.0f);
        });
        // The four motions run together, and the interval fills the rest of the step: a transition
        // of 0.3 in a step of 1.0 leaves 0.7. A transition longer than the step leaves no
        // interval, not a negative one.
        sequence =
            sequence.Append(ScaleTo(fadingInLbl->GetRect(), 1.0f, transitionTime).SetEase(Ease::OutBack))
                .Join(FadeTo(*fadingOutCanvasGroup, 0.0f, transitionTime).SetEase(Ease::OutQuad))
                .Join(FadeTo(*fadingInCanvasGroup, 1.0f, transitionTime).SetEase(Ease::OutQuad))
                .Join(ScaleTo(fadingOutLbl->GetRect(), 0.0f, transitionTime).SetEase(Ease::OutQuad))
                .AppendInterval(std::max(singleAnimationTime - transitionTime, 0.0f));
    }
    _tween = sequence;
    _tween.Play();
}

void BuildTweenCountdown(TweenCountdown& countdown) {
    const auto number = [](Ref<Label>& label, Ref<UIGroup>& group) {
        return Hero().AlignX(Align::Center).Fill().Opacity(1.0f).Tint(Colors::Action).Into(label).Into(group);
    };
    Compose(countdown, Area(number(countdown.fadingOutLbl, countdown.fadingOutCanvasGroup),
                            number(countdown.fadingInLbl, countdown.fadingInCanvasGroup))
                           .Size(140, 140));
}

// The ellipsis.

void TweenTextEllipsis::OnEnable() {
    if (!lbl) lbl = *Owner().GetComponent<Label>();
    _index = 0;
    lbl->SetText(ellipsis.front());
    _cycle.Stop();
    _cycle = StartRoutine(Cycle());
}

Routine TweenTextEllipsis::Cycle() {
    while (true) {
        co_await Seconds(inBetweenTime);
        // The first text is already showing, so the index is raised before use: four texts follow
        // as 1, 2, 3, 0.
        lbl->SetText(ellipsis[static_cast<size_t>(++_index) % ellipsis.size()]);
    }
}

// The rivals.

void MatchmakingOpponentThumbView::Setup(const MatchmakingOpponentThumbViewModel* model) {
    playerFoundContainer->SetActive(model != nullptr);
    searchingContainer->SetActive(model == nullptr);
    if (!model) return;
    playerNameLbl->SetLiteralText(model->playerName);
    trophiesLbl->SetText(model->trophies);
    carImg->SetSprite(model->carIcon);
    flagImg->SetSprite(model->flagIcon);
    classImg->SetSprite(model->classIcon);
}

void MatchmakingOpponentsFoundView::Setup(const std::vector<MatchmakingOpponentThumbViewModel>& opponents) {
    // The fades act on groups inside the old thumbs, so they are killed before those thumbs are
    // destroyed.
    for (const Tween& fade : _fades) fade.Kill();
    _fades.clear();
    opponentsContainer->DestroyChildren();
    for (size_t i = 0; i < opponents.size(); ++i) {
        MatchmakingOpponentThumbView& thumb = Spawn(*opponentsContainer, BuildOpponentThumb);
        thumb.Setup(&opponents[i]);
        thumb.tweenAlpha->SetAlpha(0.0f);
        // Rivals enter one after another: with a delay of 0.2 s the first starts at once, the
        // second after 0.2 s and the third after 0.4 s.
        const Tween fade = FadeTo(*thumb.tweenAlpha, 1.0f, thumbFadeSeconds)
                               .SetDelay(inbetweenDelay * static_cast<float>(i));
        fade.Play();
        _fades.push_back(fade);
    }
}

// The last rival's delay plus its fade, as the others finish earlier: three rivals take two delays
// and one fade. Counts on at least one rival.
float MatchmakingOpponentsFoundView::GetAnimationTime(int opponents) const {
    return thumbFadeSeconds + inbetweenDelay * static_cast<float>(opponents - 1);
}

void BuildMatchmakingOpponentsFoundView(MatchmakingOpponentsFoundView& view) {
    Compose(view, Row(Gap::Small).AlignX(Align::Center).Into(view.opponentsContainer));
}

// The trophies by position.

namespace {

/// One position and what it wins.
class MatchmakingPositionRewardView final : public UIComponent {
public:
    void Setup(const MatchmakingPositionRewardViewModel& model) {
        positionLbl->SetText(model.position);
        rewardLbl->SetText(model.reward);
    }

    Ref<Label> positionLbl, rewardLbl;
};

void BuildPositionReward(MatchmakingPositionRewardView& view) {
    Compose(view, Pill(Gap::Tiny, Caption().Into(view.positionLbl), Icon("icons/trophy", 32),
                       Digits(TextSize::Body).Into(view.rewardLbl)));
}

}  // namespace

// Can be called again: the old rows are removed first, and the old fade is killed before the
// opacity goes back to 0, which it would otherwise keep raising. Returns the length of the fade so
// that the caller can time what follows.
float MatchmakingRewardsView::Setup(const MatchmakingRewardsViewModel& model) {
    crateImg->SetSprite(model.crate);
    crateImg->Owner().SetActive(!model.crate.empty());
    container->DestroyChildren();
    for (const MatchmakingPositionRewardViewModel& row : model.rewards)
        Spawn(*container, BuildPositionReward).Setup(row);
    _fade.Kill();
    tween->SetAlpha(0.0f);
    _fade = FadeTo(*tween, 1.0f, FadeSeconds);
    _fade.Play();
    return FadeSeconds;
}

void BuildMatchmakingRewardsView(MatchmakingRewardsView& view) {
    Compose(view, Row(Gap::Small, Icon({}, 64).Into(view.crateImg), Row(Gap::Small).Into(view.container))
                      .Opacity(0.0f)
                      .Into(view.tween));
}

}  // namespace velkor
