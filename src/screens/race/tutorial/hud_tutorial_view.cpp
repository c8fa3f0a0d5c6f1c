/*
 * Plays the coach's tips on one shared panel, each as a routine that sets the text, opens the
 * panel and waits for time, a tap or the player's driving. `StartTip` is the way in and decides
 * whether running routines are stopped first. The lessons ask for a slower race through
 * `OnSetGameSpeed` and for normal speed when they end. `Setup` must run before the first tip,
 * since the flows read `_input` and the nitro lesson waits for the ability event subscribed there.
 * `_tapped` and `_tapWaiters` are shared by the tips that wait for a tap.
 */
#include "screens/race/tutorial/hud_tutorial_view.h"

#include "car/assists/hud_brake_assist.h"
#include "car/presentation/controls_display.h"
#include "car/presentation/versus_display.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "foundation/text/localizer.h"
#include "screens/race/hud_kit.h"
#include "screens/race/tutorial/game_speed.h"
#include "screens/race/tutorial/tutorial_controller_pop_up.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float FadeSeconds = 0.5f;
constexpr float PanelWidth = 760.0f;
constexpr float PanelTop = -148.0f;
constexpr float TipScale = 1.0f;  // of the panel while a tip shows
constexpr float ShrunkScale = 0.6f;
constexpr Vector2 ShrunkShift{0.0f, 16.0f};

constexpr float CurveTipSeconds = 7.0f;
constexpr float CurveReadingSeconds = 2.0f;  // before steering can end the tip
constexpr float SteeringThreshold = 0.1f;
constexpr float BrakeEaseSeconds = 1.0f;
constexpr float BrakePracticeSeconds = 2.0f;
constexpr float NitroHandDelaySeconds = 2.0f;

/// Words for the scheme's own controls: the keys are not tilted, and every scheme that steers by the sides
/// of the screen shares one text.
std::string_view SteeringKey(ControlType scheme) {
    switch (scheme) {
        case ControlType::Keyboard: return HudTutorialView::LocalizationKeys::Keyboard;
        case ControlType::Accelerometer: return HudTutorialView::LocalizationKeys::Accelerometer;
        case ControlType::LeftRightSameSide: return HudTutorialView::LocalizationKeys::LeftRightSameSide;
        default: return HudTutorialView::LocalizationKeys::LeftRight;
    }
}

Node Letter(std::string letter) {
    return hud::KeyCap(Digits(TextSize::Caption).Showing(std::move(letter)));
}

Node Arrow(std::string icon) {
    return hud::KeyCap(Icon(std::move(icon), 24));
}

Node Prompt(const Node& content) {
    return Pill(Gap::Small, content).Tint(Colors::Ink).At(Anchor::Bottom, {0, -64}).Hidden();
}

Node PromptText(std::string key) {
    return Body(std::move(key)).Wrapping(false);
}

Node TipPanel(HudTutorialView& view) {
    const Node portrait =
        Disc(Colors::Accent, 88).Add(Icon("glyph/sports_motorsports", 60).Tint(Colors::Ink));
    const Node speech =
        Column(Gap::None, Heading("ftue.coach_name").FontSize(TextSize::Caption).Tint(Colors::Accent),
               Body().Named("TipText").FontSize(32).Into(view.tipText))
            .Grow();
    const Node steerKeys = Column(Gap::Tiny, Row(Gap::Tiny, Letter("A"), Letter("D")),
                                  Row(Gap::Tiny, Arrow("glyph/west"), Arrow("glyph/east")));
    return Row(Gap::Medium, portrait, speech, Node(steerKeys).Into(view.steerKeys).Hidden(),
               Column(Gap::Tiny, Letter("S"), Arrow("glyph/south")).Into(view.brakeKeys).Hidden(),
               Letter("1").Into(view.nitroKeys).Hidden(),
               Prompt(Row(Gap::Small, Letter("Enter"), PromptText("tutorial.continue")))
                   .Named("TapToContinue")
                   .Into(view.tapToContinue),
               Prompt(PromptText("tutorial.use_nitro")).Named("TapNitro").Into(view.tapNitroToContinue))
        .Named("Tip")
        .Padding(Gap::Medium)
        .Background(Colors::Panel)
        .Outlined(Colors::Accent)
        .Width(PanelWidth)
        .At(Anchor::Top, {0, PanelTop})
        .Opacity()
        .Into(view.tipPanel)
        .Hidden();
}

Node Hand(HudTutorialView& view) {
    const Node pointer =
        Area(Ring(Colors::Text, 184, 8),
             Icon("glyph/pan_tool_alt", 128).Rotated(180).At(Anchor::Top, {-12, 0}).Pivot(Anchor::Center));
    return Area(Node(pointer).Size(184).At(Anchor::Center).Pulsing())
        .Named("Hand")
        .Size(184)
        .At(Anchor::Center)
        .Into(view.hand)
        .Hidden();
}

}  // namespace

void HudTutorialView::Setup(const HudTutorialModel& model) {
    _input = model.hudInputController;
    _abilitySent = model.hudVersusController->OnAbilitySent.Subscribe([this](int) { _abilityUsed = true; });
    // The view may come from the pool, as an earlier race left it.
    _abilityUsed = _tapped = false;
    _tapWaiters = 0;
    tipPanel->SetVisible(false);
    SetTapPrompt(false);
    tapNitroToContinue->SetActive(false);
    PointAt({});
    controllerPopUp->SetVisible(false);
}

void HudTutorialView::Dismiss() {
    AView::Dismiss();
    // A null input takes the HUD's place, so the view lets go of its share in the race's input
    // while `_input` stays valid to call.
    _input = std::make_shared<NullHudInputController>();
}

// The intro race

void HudTutorialView::ShowWelcomeMessage() {
    StartTip(CoachTip(LocalizationKeys::WelcomeTip, Infinity, &OnWelcomeTipEnded));
}

void HudTutorialView::ShowSpeedTip() {
    StartTip(TimedTip(LocalizationKeys::SpeedTip, 3.0f));
}

void HudTutorialView::ShowBrakeGameplayTip() {
    StartTip(TimedTip(LocalizationKeys::BraketGameTip, 2.0f));
}

void HudTutorialView::ShowMiniGameTip() {
    StartTip(ShowTipAndScaleDown(LocalizationKeys::BraketGameTip, 3.0f));
}

void HudTutorialView::ShowFirstCurveTip(ControlType scheme) {
    StartTip(CurveTipFlow(scheme));
}

void HudTutorialView::ShowBrakeTip(ControlType scheme, const HUDBrakeAssist& brakeAssist,
                                   Ref<UIRect> button) {
    // The keys have no pad to point at, so the hand stays hidden and the panel shows the brake
    // keys instead.
    const bool keyboard = scheme == ControlType::Keyboard;
    StartTip(BrakeTipFlow(brakeAssist, keyboard ? Ref<UIRect>() : button,
                          keyboard ? brakeKeys : Ref<SceneObject>()));
}

void HudTutorialView::ShowRaceCoach() {
    StartTip(CoachTip(LocalizationKeys::RaceCoachTip, 1.5f, &OnShowRaceCoachEnded));
}

// `ended` points at one of this view's own events, so it is still there after the wait. It is
// raised once the panel has faded, whether a tap or the timeout ended the tip.
Routine HudTutorialView::CoachTip(std::string_view key, float timeout, const Event<>* ended) {
    _input->ClearInputs();
    co_await ShowTipTapOrTimeout(key, timeout);
    ended->Raise();
}

Routine HudTutorialView::CurveTipFlow(ControlType scheme) {
    OnSetGameSpeed(GameSpeed::Practice, GameSpeed::Transition);
    SetText(SteeringKey(scheme), scheme == ControlType::Keyboard ? steerKeys : Ref<SceneObject>());
    // The speed tip has faded seconds before the first curve, so the lesson needs the panel back.
    OpenPanel();
    _input->ShowControlTipsConditioned(true, CurveTipSeconds, true, false);
    for (float timer = 0.0f; timer < CurveTipSeconds; timer += Time::Delta()) {
        const bool steersLeft = _input->IsDragging() && _input->Direction().x < -SteeringThreshold;
        // Before 2 s steering is ignored, so the text can be read: a player already holding left
        // moves on at about 2 s, one who never steers left at 7 s. A slight -0.05 doesn't pass the
        // 0.1 threshold.
        if (timer >= CurveReadingSeconds && steersLeft) break;
        co_await NextFrame();
    }
    OnSetGameSpeed(GameSpeed::Normal, GameSpeed::Transition);
    co_await FadePanel();
}

// The assist and the button are held as `Ref`s by value because the routine outlives the call that
// started it; a plain reference parameter could dangle after the first wait.
Routine HudTutorialView::BrakeTipFlow(Ref<const HUDBrakeAssist> brakeAssist, Ref<UIRect> button,
                                      Ref<SceneObject> keys) {
    SetText(LocalizationKeys::BrakeTip, keys);
    OpenPanel();
    OnSetGameSpeed(GameSpeed::Frozen, BrakeEaseSeconds);
    co_await Seconds(BrakeEaseSeconds);

    _input->HighlightBrakeButtons();
    // The practice answers a press made once the hand shows: a player already braking lets go first.
    bool wasBraking = true;
    // Braking time adds up over separate presses: 1.2 s and then 0.9 s make 2.1 s, enough to pass
    // the 2 s. The loop still goes on while the car is above the ideal speed, and if the assist is
    // gone the time alone decides.
    for (float braked = 0.0f;
         braked <= BrakePracticeSeconds || (brakeAssist && brakeAssist->AboveIdealSpeed());) {
        PointAt(button);
        const bool braking = _input->Direction().y < 0.0f;
        // A speed event is raised when the brake changes, not on each frame. Pressing lets the
        // race crawl at 0.25, and letting go brings it back to 0.001.
        if (braking != std::exchange(wasBraking, braking)) {
            OnSetGameSpeed(braking ? GameSpeed::Practice : GameSpeed::Frozen, GameSpeed::Transition);
            if (braking) SetText(LocalizationKeys::BrakeTip1, keys);
        }
        if (braking) braked += Time::Delta();
        co_await NextFrame();
    }
    OnSetGameSpeed(GameSpeed::Normal, BrakeEaseSeconds);
    PointAt({});
    tipPanel->SetVisible(false);
}

// The first real race

void HudTutorialView::ShowRaceCoachAfterName() {
    StartTip(CoachTip(LocalizationKeys::RaceCoachAfterNameTip, 2.0f, &OnWelcomeTipEnded), false);
}

void HudTutorialView::ShowEnergyTip() {
    StartTip(EnergyTipFlow(), false);
}

void HudTutorialView::ShowEnergyBuildingTip() {
    StartTip(TimedTip(LocalizationKeys::EnergyBuildingTip, 2.0f));
}

void HudTutorialView::ShowNitroTip(Ref<UIRect> button, Action onShowAbility) {
    StartTip(NitroTipFlow(button, std::move(onShowAbility)), false);
}

void HudTutorialView::ShowFinishFirstLapTip() {
    StartTip(TimedTip(LocalizationKeys::FinishFirstLapTip, 3.0f), false);
}

Routine HudTutorialView::EnergyTipFlow() {
    _input->ClearInputs();
    OnSetGameSpeed(GameSpeed::Frozen, GameSpeed::Transition);
    co_await ShowTipTapOrTimeout(LocalizationKeys::EnergyTip);
    // The first page uses up its tap, so the second needs a tap of its own. Neither has a timeout,
    // and the race stays nearly still until both are read.
    co_await ShowTipTapOrTimeout(LocalizationKeys::EnergyTip1);
    OnSetGameSpeed(GameSpeed::Normal, GameSpeed::Transition);
}

Routine HudTutorialView::NitroTipFlow(Ref<UIRect> button, Action onShowAbility) {
    _input->ClearInputs();
    OnSetGameSpeed(GameSpeed::Frozen, GameSpeed::Transition);
    co_await ShowTipTapOrTimeout(LocalizationKeys::NitroTip);

    // The callback has to come before the wait below, which has no timeout and ends only once an
    // ability has been sent.
    if (onShowAbility) onShowAbility();
    SetText(LocalizationKeys::NitroTip1, nitroKeys);
    OpenPanel();
    // This prompt is separate from the tap prompt because the page ends on the ability, not on a
    // tap.
    tapNitroToContinue->SetActive(true);
    for (float waited = 0.0f; !_abilityUsed; waited += Time::Delta()) {
        if (waited >= NitroHandDelaySeconds) PointAt(button);
        co_await NextFrame();
    }
    OnSetGameSpeed(GameSpeed::Normal, GameSpeed::Transition);
    PointAt({});
    tapNitroToContinue->SetActive(false);
    tipPanel->SetVisible(false);
}

// The panel

void HudTutorialView::StartTip(Routine tip, bool cutsShort) {
    if (cutsShort) {
        // A stopped routine never reaches its own clean-up. Were the count left at 1, the next
        // waiting tip would not find 0 in `ShowTipTapOrTimeout`, and its prompt would not come on.
        StopAllRoutines();
        // Nothing waits for a tap any more, and the tap area would swallow the touches on the pads.
        _tapWaiters = 0;
        SetTapPrompt(false);
        tapNitroToContinue->SetActive(false);
    }
    StartRoutine(std::move(tip));
}

void HudTutorialView::SetText(std::string_view key, Ref<SceneObject> keys) {
    tipText->SetText(LocalizedText(key));
    // Compares identities, so at most one hint shows; the default empty ref matches none and hides
    // all three.
    for (const auto& hint : {steerKeys, brakeKeys, nitroKeys}) hint->SetActive(hint.Get() == keys.Get());
}

void HudTutorialView::OpenPanel() {
    FitPanel();
    tipPanel->SetVisible(true);
    tipPanel->SetAlpha(1.0f);
    // `ShowTipAndScaleDown` leaves the panel small and shifted, and a fade leaves it transparent,
    // so each opening resets all of these.
    tipPanel->GetRect().SetScale(TipScale);
    tipPanel->GetRect().SetShift({});
}

/// The tip stands in the middle while it clears the racers' list and the minimap; on a narrower screen it
/// takes the room between them.
void HudTutorialView::FitPanel() {
    UIRect& panel = tipPanel->GetRect();
    const float half = panel.ParentRect()->Width() / 2.0f;
    const float left = Gap::Margin + hud::StandingsWidth + Gap::Small;
    const float right = Gap::Margin + hud::MinimapSize.x + Gap::Small;
    // A centred panel needs the same room on both sides, here 380 of its 760, so the wider
    // neighbour sets the limit.
    if (PanelWidth / 2.0f <= half - std::max(left, right)) {
        panel.SetWidth(PanelWidth);
        panel.SetPosition({0.0f, PanelTop});
        return;
    }
    // If the parent were 1000 wide with 300 taken on the left and 200 on the right, the panel
    // would be 500 wide and its centre 50 to the right.
    panel.SetWidth(std::min(PanelWidth, 2.0f * half - left - right));
    panel.SetPosition({(left - right) / 2.0f, PanelTop});
}

void HudTutorialView::SetTapPrompt(bool shown) {
    tapButton->SetActive(shown);
    tapToContinue->SetActive(shown);
}

void HudTutorialView::PointAt(const Ref<UIRect>& button) {
    hand->Owner().SetActive(static_cast<bool>(button));
    if (button) hand->SetWorldPosition(button->WorldCenter());
}

Routine HudTutorialView::TimedTip(std::string_view key, float seconds) {
    SetText(key);
    OpenPanel();
    // The fade is part of the given length: a 3 s tip stands for 2.5 s and fades for 0.5 s.
    // `seconds` should not be shorter than the fade.
    co_await Seconds(seconds - FadeSeconds);
    co_await FadePanel();
}

Routine HudTutorialView::ShowTipTapOrTimeout(std::string_view key, float timeout) {
    SetText(key);
    OpenPanel();
    // Tips that run side by side may both wait: the prompt stays while either does.
    if (_tapWaiters++ == 0) SetTapPrompt(true);
    for (float timer = 0.0f; !_tapped && timer < timeout; timer += Time::Delta()) co_await NextFrame();
    // The tap is used up here. Left set, it would end the next waiting tip at once.
    _tapped = false;
    if (--_tapWaiters == 0) SetTapPrompt(false);
    co_await FadePanel();
}

Routine HudTutorialView::ShowTipAndScaleDown(std::string_view key, float seconds) {
    SetText(key);
    OpenPanel();
    co_await Seconds(seconds - FadeSeconds);
    // The panel isn't hidden afterwards; it stays small until another tip opens it or `Setup`
    // hides it. Halfway through, the scale is 0.8 and the shift 8.
    for (float shrunk = 0.0f; shrunk < 1.0f;) {
        co_await NextFrame();
        shrunk = Clamp01(shrunk + Time::Delta() / FadeSeconds);
        tipPanel->GetRect().SetScale(Lerp(TipScale, ShrunkScale, shrunk));
        tipPanel->GetRect().SetShift(ShrunkShift * shrunk);
    }
}

Routine HudTutorialView::FadePanel() {
    // Starts from the present opacity, so a panel already at 0 is hidden at once. A frame of 0.02
    // s takes off 0.04, which makes about 25 frames from full.
    while (tipPanel->Alpha() > 0.0f) {
        co_await NextFrame();
        tipPanel->SetAlpha(tipPanel->Alpha() - Time::Delta() / FadeSeconds);
    }
    tipPanel->SetVisible(false);
}

void BuildHudTutorialView(HudTutorialView& view) {
    // Enter and Space belong to the full-screen tap area, so a key and a tap both reach
    // `TappedTip`. The area starts hidden and is shown only while a tip waits.
    const Node anywhere = hud::WithShortcut(hud::WithShortcut(Area(), Key::Enter), Key::Space)
                              .Named("TapTip")
                              .Fill()
                              .OnClick(view, &HudTutorialView::TappedTip)
                              .Into(view.tapButton)
                              .Hidden();
    FullScreen(view, SortLayer::Tutorial,
               Area(anywhere, Widget(BuildTutorialControllerPopUp).Into(view.controllerPopUp).Hidden()),
               {TipPanel(view), Hand(view)});
}

}  // namespace velkor
