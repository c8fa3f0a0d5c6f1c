/*
 * Lays out the menus' top bar and moves its numbers. BuildTopBarView composes the node tree and
 * fills the view's references, so it has to run before Setup, which writes a whole model at once.
 * The animated changes each run a routine of about one second that starts from the amount now on
 * the label and stores every step, so the stored amounts and the labels agree. A trophy change
 * also updates the trophy-road widget, which either presents a waiting reward or hides its call to
 * collect.
 */
#include "screens/home/top_bar_view.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/ui_motions.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

// Shared by the trophy and currency counts. The trophy-road slider's tween is set to 0.8, so it
// settles before the trophy number does.
constexpr float CountSeconds = 1.0f;
constexpr float SlideSeconds = 0.3f;
constexpr float SlideHeight = 2.0f * theme::TopBarRoom;  ///< how far above its place the bar enters
constexpr float RewardPunchSeconds = 0.6f;
constexpr float TrophyRoadWidth = 340.0f;
constexpr float TrophyRoadHeight = 36.0f;
constexpr std::string_view NewRewardKey = "top_bar.trophy_road.new_reward";

// The result is cut towards zero: a count from 100 to 130 shows 107 at a quarter of the way, not
// 107.5. The cap on t keeps a late frame from overshooting; at 1.02 s a count from 0 to 10000
// would otherwise show about 10200.
int Lerped(int start, int target, float t) {
    return static_cast<int>(static_cast<float>(start) +
                            (static_cast<float>(target) - static_cast<float>(start)) * std::min(t, 1.0f));
}

}  // namespace

// Punches the widget's scale, then hands over to the call to collect. The lettering stays hidden
// during the punch, and the sequence's callback shows it through FinishAnimation.
void TopBarTrophyRoadAnimationView::PlayTrophyRoadReward() {
    TurnGraphicsOn();
    _animatedBlackBar->SetActive(true);
    _collectBackground->SetActive(true);
    // Must follow TurnGraphicsOn, which has just switched this panel on with the rest of the list.
    _tapToCollectPanel->SetActive(false);
    // A second reward restarts the sequence. The scale goes back to 1 after the kill because a
    // punch cut short may leave the widget off its normal size, and the new punch would start from
    // there.
    _newReward.Kill();
    UIRect& rect = GetRect();
    rect.SetScale(1.0f);
    _newReward = Tween::Sequence(*this)
                     .Append(Punch(ScaleOf(rect), Vector3::One * 0.25f, RewardPunchSeconds, 6))
                     .AppendCallback([this] { SetFinalAnimationState(); });
}

// Sets the resting state outright. It switches the four listed graphics itself, so it works from
// the hidden state in Setup as well as from the end of the punch.
void TopBarTrophyRoadAnimationView::FinishAnimation() {
    _cyclicLettering->SetMessage(LocalizedText(NewRewardKey) + "   ");
    _cyclicLettering->SetupAnimation();
    _alphaEffect->SetAnimate(true);
    _animatedBlackBar->SetActive(false);
    _collectBackground->SetActive(true);
    _tapToCollectPanel->SetActive(true);
    _collectText->SetActive(true);
}

void TopBarTrophyRoadAnimationView::TurnGraphicsOn() {
    for (const auto& graphic : _turnOffGraphics) graphic->SetActive(true);
}

void TopBarTrophyRoadAnimationView::TurnGraphicsOff() {
    // Killed first, or the pending callback would run FinishAnimation and bring the graphics back.
    _newReward.Kill();
    for (const auto& graphic : _turnOffGraphics) graphic->SetActive(false);
    // The shine is not in the list, so its effect is stopped separately.
    _alphaEffect->SetAnimate(false);
}

void TopBarView::Setup(const TopBarModel& model) {
    // The view is shared by every screen with a bar: what counted for the last one must not finish here.
    StopAllRoutines();
    // The next count starts from these amounts, so they are set along with the labels. A stale one
    // would make the number jump before counting.
    _trophiesAmout = model.Trophies;
    _softAmount = model.SoftCurrency;
    _hardAmount = model.HardCurrency;
    _name->SetText(model.PlayerName);
    // Trophies are written as the coins beside them are, so that the bar reads one way in each language.
    _trophies->SetText(Utils::FormatNumber(model.Trophies));
    _softCurrency->SetText(Utils::FormatNumber(model.SoftCurrency));
    _hardCurrency->SetText(Utils::FormatNumber(model.HardCurrency));
    _profileImage->SetSprite(model.ProfileSprite);
    _backButton->SetActive(model.ShowBackButton);
    // Settings and home lie on the same spot, so exactly one of them is active.
    _settingsButton->SetActive(!model.ShowLobbyInsteadOfSettings);
    _lobbyButton->SetActive(model.ShowLobbyInsteadOfSettings);
    _league->Setup(model.LeagueIcon, model.SubLeague, false, -1);
    _trophyRoadAnimationView->SetTrophyRewardSlider(model.NextRewardRatio);
    // A reward that already waits goes straight to its resting look; the punch belongs to
    // TrophiesChangeInstant.
    if (model.RewardAvailableOnTrophyRoad) {
        _trophyRoadAnimationView->FinishAnimation();
    } else {
        _trophyRoadAnimationView->TurnGraphicsOff();
    }
}

void TopBarView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    // A bar that was already showing is in its place, and a new slide would make it jump out and
    // come back.
    if (wasOnScreen) return;
    _slideIn.Kill();
    _bar->SetShift({0.0f, SlideHeight});
    _slideIn = ShiftTo(*_bar, Vector2::Zero, SlideSeconds).SetEase(Ease::OutQuad);
}

void TopBarView::Dismiss() {
    // Completing the slide, rather than killing it, leaves the bar at zero shift even when it is
    // dismissed part-way through the 0.3 s.
    _slideIn.Complete();
    AView::Dismiss();
}

// Only the number is instant: with a reward waiting, the punch still plays. The animated count
// ends here too.
void TopBarView::TrophiesChangeInstant(int trophies, bool rewardAvailable, float ratio,
                                       std::string_view leagueSprite, std::string_view subLeague) {
    _trophiesAmout = trophies;
    _trophies->SetText(Utils::FormatNumber(trophies));
    if (rewardAvailable) {
        _trophyRoadAnimationView->PlayTrophyRoadReward();
    } else {
        _trophyRoadAnimationView->TurnGraphicsOff();
    }
    _trophyRoadAnimationView->SetTrophyRewardSlider(ratio);
    _league->Setup(leagueSprite, subLeague, false, -1);
}

// Differs from TrophiesChangeInstant in one call: a waiting reward shows its call to collect at
// once, without the punch.
void TopBarView::TrophiesChangeToFinalState(int trophies, bool rewardAvailable, float ratio,
                                            std::string_view leagueSprite, std::string_view subLeague) {
    _trophiesAmout = trophies;
    _trophies->SetText(Utils::FormatNumber(trophies));
    if (rewardAvailable) {
        _trophyRoadAnimationView->FinishAnimation();
    } else {
        _trophyRoadAnimationView->TurnGraphicsOff();
    }
    _trophyRoadAnimationView->SetTrophyRewardSlider(ratio);
    _league->Setup(leagueSprite, subLeague, false, -1);
}

void TopBarView::TrophiesChangeAnimated(int trophies, bool rewardAvailable, float ratio,
                                        std::string leagueSprite, std::string subLeague) {
    // The strings are moved into the routine because it goes on after this call returns, when a
    // view of the caller's text could dangle.
    StartRoutine(TrophiesChangedIterator(trophies, rewardAvailable, ratio, std::move(leagueSprite),
                                         std::move(subLeague)));
}

Routine TopBarView::TrophiesChangedIterator(int trophies, bool rewardAvailable, float ratio,
                                            std::string leagueSprite, std::string subLeague) {
    // The slider moves while the number counts; the league and the reward look change after the
    // count.
    _trophyRoadAnimationView->PlayTrophyRewardSlider(ratio);
    const int start = _trophiesAmout;
    float t = 0.0f;
    while (true) {
        t += Time::Delta();
        // Leaves before writing, so the exact target comes from TrophiesChangeInstant below rather
        // than from the interpolation.
        if (t > CountSeconds) break;
        _trophiesAmout = Lerped(start, trophies, t / CountSeconds);
        _trophies->SetText(Utils::FormatNumber(_trophiesAmout));
        co_await NextFrame();
    }
    TrophiesChangeInstant(trophies, rewardAvailable, ratio, leagueSprite, subLeague);
}

void TopBarView::SoftCurrencyChanged(int soft) {
    StartRoutine(Count(_softCurrency, &_softAmount, soft));
}

void TopBarView::HardCurrencyChanged(int hard) {
    StartRoutine(Count(_hardCurrency, &_hardAmount, hard));
}

// The pointer leads to one of the view's own amounts, so this must run as a routine of that view
// and not outlive it.
Routine TopBarView::Count(Ref<Label> label, int* shown, int target) {
    const int start = *shown;
    float t = 0.0f;
    while (true) {
        t += Time::Delta();
        *shown = Lerped(start, target, t / CountSeconds);
        label->SetText(Utils::FormatNumber(*shown));
        co_await EndOfFrame();
        // Tested after the write, so the frame that passes one second still shows a value, capped
        // by Lerped. The exact write that follows matters for large amounts: a float cannot hold
        // 16,777,217, and the count would stop at 16,777,216.
        if (t > CountSeconds) break;
    }
    *shown = target;
    label->SetText(Utils::FormatNumber(target));
}

namespace {

using namespace theme;

// The whole pill, plus glyph included, is the click target. The label reference must be the view's
// own member, because Setup and the currency counts write through it later.
Node CurrencyButton(std::string name, std::string sprite, Ref<Label>& amount, TopBarView& view,
                    void (TopBarView::*open)()) {
    return AmountPill(std::move(sprite))
        .Add(Icon("glyph/add_circle", 32).Tint(Colors::Good))
        .Into(amount)
        .OnClick(view, open)
        .Named(std::move(name));
}

Node TrophyRoadWidget(TopBarTrophyRoadAnimationView& widget) {
    // The left and right curves mirror each other: at 2 left is 1 and right is 0, at 3 it is the
    // reverse, so the two sides take turns.
    const auto shine = [&widget](UIRect& rect) {
        auto& effect = rect.Owner().AddComponent<GradientEffectAlpha>();
        widget._alphaEffect = rect.Owner().AddComponent<CycleGradientEffectAlpha>(
            effect,
            CycleGradientEffectAlpha::Curves{.begin = Curve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f),
                                             .left = Curve::Polyline({{1, 0}, {2, 1}, {3, 0}, {4, 1}}),
                                             .right = Curve::Polyline({{1, 1}, {2, 0}, {3, 1}, {4, 0}})});
    };
    const auto slider = [&widget](UIRect& rect) {
        // The progress bar has to carry a Slider on itself or below it, since the result is
        // dereferenced at once.
        Slider& bar = *rect.Owner().GetComponentInChildren<Slider>();
        widget._slider = rect.Owner().AddComponent<TweenTrophyRewardSlider>(
            bar, TweenCommon::BasicTweenInfo{.duration = 0.8f, .easeType = Ease::OutCubic}, false);
    };
    // Half of the height, 18, turns the ends into semicircles.
    const float round = TrophyRoadHeight * 0.5f;
    // Layers run from back to front. The four parts put into _turnOffGraphics come and go with a
    // reward, while the progress bar and the shine stay active. The lettering and
    // _tapToCollectPanel are the same widget, so hiding the panel hides the marquee.
    return Layers(
               ProgressBar(Colors::Accent, round).Do(slider).AlignY(Align::Center),
               Block(Colors::Danger)
                   .Rounded(round)
                   .Into(widget._collectBackground)
                   .Into(widget._turnOffGraphics),
               Block(Colors::Ink).Rounded(round).Into(widget._animatedBlackBar).Into(widget._turnOffGraphics),
               // The effect sets the shine's alpha outright, up to opaque: a light red at its peak keeps the
               // white lettering over it readable, where white would wash it out.
               Block(Lerp(Colors::Danger, Color::White, 0.25f)).Rounded(round).Do(shine),
               // The marquee runs from the pill's round left end, where its letters fade out, to the icon.
               Row(Gap::Tiny,
                   Widget(BuildCyclicLettering)
                       .Grow()
                       .Into(widget._cyclicLettering)
                       .Into(widget._tapToCollectPanel)
                       .Into(widget._turnOffGraphics),
                   Icon("glyph/redeem", 28).Into(widget._collectText).Into(widget._turnOffGraphics))
                   .Padding({.right = Gap::Small}))
        .Size(TrophyRoadWidth, TrophyRoadHeight);
}

void BuildTrophyRoadAnimationView(TopBarTrophyRoadAnimationView& widget) {
    Compose(widget, TrophyRoadWidget(widget));
}

}  // namespace

void BuildTopBarView(TopBarView& view) {
    const Node profile = Row(Gap::Small,
                             Layers(Disc(Colors::Raised, TouchSize),
                                    Icon("", TouchSize - Gap::Small).Into(view._profileImage)),
                             PlayerName(TextSize::Body).MaxWidth(280.0f).Into(view._name))
                             .OnClick(view, &TopBarView::OpenProfile)
                             .Named("TopBarView.Profile");
    // The full plate, league badge and number included, is the button, and its rectangle is what
    // TrophyRoadRect returns.
    const Node trophies =
        Plate(Gap::Small, Widget(BuildLeagueView).Into(view._league),
              Column(Gap::Tiny,
                     Row(Gap::Tiny, Icon("icons/trophy", 36), Digits(TextSize::Heading).Into(view._trophies)),
                     Widget(BuildTrophyRoadAnimationView).Into(view._trophyRoadAnimationView)))
            .OnClick(view, &TopBarView::OpenTrophyRoad)
            .Named("TopBarView.TrophyRoad")
            .Into(view._trophyRoadRect);
    // Starts hidden. Setup does not touch it, so on this shared view it stays as
    // ShowSocialMediaTip last left it.
    const Node tip = Badge("top_bar.social_tip", Colors::Accent)
                         .At(Anchor::BottomRight, {0.0f, -TouchSize})
                         .Hidden()
                         .Into(view._socialMediaTip);
    // The highlight area is the home button itself, so it is active only while the model asks for
    // the lobby instead of the settings.
    const Node home = IconButton("glyph/home")
                          .OnClick(view, &TopBarView::GotoLobby)
                          .Into(view._lobbyButton)
                          .Into(view._ftueHighlightArea);
    const Node settings =
        IconButton("glyph/settings").OnClick(view, &TopBarView::OpenSettings).Into(view._settingsButton);
    // The spacer takes the free width and pushes the currencies and the last button to the right.
    // The row itself becomes _bar, the part that Present shifts.
    OverScreens(view,
                Row(Gap::Small, BackButton().OnClick(view, &TopBarView::Back).Into(view._backButton), profile,
                    Space(Gap::Small), trophies,
                    IconButton("glyph/leaderboard").OnClick(view, &TopBarView::OpenLeaderboards), Spacer(),
                    CurrencyButton("TopBarView.Soft", "icons/coin", view._softCurrency, view,
                                   &TopBarView::OpenCoinsStore),
                    CurrencyButton("TopBarView.Hard", "icons/gem", view._hardCurrency, view,
                                   &TopBarView::OpenGemsStore),
                    Layers(home, settings, tip))
                    .At(Anchor::Top)
                    .FillWidth()
                    .Into(view._bar));
}

}  // namespace velkor
