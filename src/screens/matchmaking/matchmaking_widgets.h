#pragma once

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "engine/core/routine.h"

namespace velkor {

// The animated pieces of the matchmaking screen, and the records they show.

struct TrackData;

struct TrackThumbViewModel {
    std::string name;
    std::string icon;     ///< sprite: the track's picture
    std::string minimap;  ///< sprite: a badge on the picture, none when empty

    /// The track's name over its postcard. The postcard draws the circuit itself, so no outline badge
    /// repeats it in its corner.
    static TrackThumbViewModel Of(const TrackData& track);
};

/// The picture, badge and name of one track.
class TrackThumbView final : public UIComponent {
public:
    void Setup(const TrackThumbViewModel& model);
    UIRect& RectTransform() const { return GetRect(); }

    Ref<Label> trackNameLbl;
    Ref<Picture> trackIconImg, trackMinimapImg;
};

/// The picture alone, for the matchmaking card, which names the track under it once the roller stops.
void BuildTrackThumbView(TrackThumbView& view);
/// Three quarters of the size, for a grid of a whole tour's tracks.
void BuildCompactTrackThumbView(TrackThumbView& view);

/// Cycles the tour's tracks, one shrinking away as the next grows in, and stops on the chosen one.
class TweenTrackThumbRoller final : public UIComponent {
public:
    enum class Mode { Rolling, Stop };

    /// Keeps the index, so that a second set goes on from where the first was.
    void SetupModels(std::vector<TrackThumbViewModel> models);
    const std::vector<TrackThumbViewModel>& Models() const { return _models; }
    void Play();
    /// Ends with that model fully shown; the model now coming in keeps coming in if it is that one.
    void StopRolling(int modelIndex);
    /// s. The position in the cycle, which is in seconds, is taken as the share of the cycle that is done.
    float GetTimeToStopRolling() const;

    Ref<TrackThumbView> fadingInView, fadingOutView;
    Ref<UIGroup> fadingInCanvasGroup, fadingOutCanvasGroup;
    float singleAnimationTime = 0.5f;  ///< s, of one track's change
    float startScale = 1.0f;
    float endScale = 0.0f;

protected:
    void OnUpdate() override;

private:
    void StartCycle();
    void Show(float progress);

    std::vector<TrackThumbViewModel> _models;
    Mode _current = Mode::Rolling;
    int _index = 0;
    float _cycleTime = 0.0f;  ///< s into the current cycle
    bool _playing = false;
};

/// "3", "2", "1", one a second, each growing in as the one before fades.
class TweenCountdown final : public UIComponent {
public:
    void SetCountdownTime(int time) { _countdownTime = std::max(time, 1); }
    void Play();

    Ref<Label> fadingInLbl, fadingOutLbl;
    Ref<UIGroup> fadingInCanvasGroup, fadingOutCanvasGroup;
    float singleAnimationTime = 1.0f;  ///< s that each number stands for
    float transitionTime = 0.3f;       ///< s in which a number takes the place of the one before

private:
    static std::string Number(int value) { return value > 0 ? std::to_string(value) : std::string(); }

    int _countdownTime = 3;
    Tween _tween;
};

/// ".", "..", "..." over and over while its label is shown.
class TweenTextEllipsis final : public UIComponent {
public:
    Ref<Label> lbl;
    float inBetweenTime = 0.5f;  ///< s
    std::vector<std::string> ellipsis{".", "..", "..."};

protected:
    void OnEnable() override;

private:
    Routine Cycle();

    int _index = 0;
    RoutineHandle _cycle;
};

struct MatchmakingOpponentThumbViewModel {
    std::string playerName;
    std::string trophies;
    std::string flagIcon, carIcon, classIcon;
};

/// One rival: name, trophies, flag and car; or a searching placeholder when there is none yet.
class MatchmakingOpponentThumbView final : public UIComponent {
public:
    void Setup(const MatchmakingOpponentThumbViewModel* model);

    Ref<UIGroup> tweenAlpha;
    Ref<SceneObject> playerFoundContainer, searchingContainer;
    Ref<Label> playerNameLbl, trophiesLbl;
    Ref<Picture> carImg, flagImg, classImg;
};

/// The row of rivals, which fade in one after another.
class MatchmakingOpponentsFoundView final : public UIComponent {
public:
    void Setup(const std::vector<MatchmakingOpponentThumbViewModel>& opponents);
    /// s until the last of that many has faded in.
    float GetAnimationTime(int opponents) const;

    Ref<UIRect> opponentsContainer;
    float inbetweenDelay = 0.15f;   ///< s
    float thumbFadeSeconds = 0.3f;  ///< of each thumbnail's fade in, as its template has it

private:
    std::vector<Tween> _fades;
};

struct MatchmakingPositionRewardViewModel {
    std::string position;
    std::string reward;
};

struct MatchmakingRewardsViewModel {
    std::string crate;  ///< sprite; left empty
    std::vector<MatchmakingPositionRewardViewModel> rewards;
};

/// The trophies that each finishing position wins or loses.
class MatchmakingRewardsView final : public UIComponent {
public:
    static constexpr float FadeSeconds = 0.4f;

    /// s that the rows take to fade in.
    float Setup(const MatchmakingRewardsViewModel& model);

    Ref<Picture> crateImg;
    Ref<UIRect> container;
    Ref<UIGroup> tween;  ///< faded in with the rows

private:
    Tween _fade;
};

void BuildMatchmakingOpponentsFoundView(MatchmakingOpponentsFoundView& view);
void BuildMatchmakingRewardsView(MatchmakingRewardsView& view);
void BuildTweenTrackThumbRoller(TweenTrackThumbRoller& roller);
void BuildTweenCountdown(TweenCountdown& countdown);

}  // namespace velkor
