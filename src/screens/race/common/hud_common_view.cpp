/*
 * Builds the HUD shared by the race modes and keeps its readouts, layouts and announcements up to
 * date. Setup fills the widgets bound by the build function, chooses the unit of speed and
 * prepares the lap announcement, so it has to run before the other calls. One of the layouts then
 * decides which parts are visible, using the lap setting stored by SetLaps and the tutorial flag.
 * The countdown runs as a routine over many frames, while the lap announcement is a tween that is
 * made once and restarted.
 */
#include "screens/race/common/hud_common_view.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_motions.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "screens/race/hud_kit.h"

namespace velkor {

namespace {

using namespace theme;

constexpr float MilesPerHour = 2.23694f;  // in one m/s
constexpr float KilometresPerHour = 3.6f;
// Digits and beeps begin below this many seconds; a longer countdown waits silently until then.
constexpr int FirstCount = 3;
// Counts the fade at the end as well as the time at full opacity.
constexpr float AnnouncementSeconds = 2.0f;

std::string LapTimeText(float time) {
    // Zero or less stands for a lap not yet driven and shows as dashes.
    return time > 0.0f ? Utils::FormatRaceTime(time) : "--:--:---";
}

/// Fixed in size, so that a new text costs no layout.
Node Readout(float size, float width, Align align) {
    // The height follows the font: a size of 40 gives a box 50 high.
    return Digits(size).Size(width, size * 1.25f).AlignX(align);
}

Node Speedometer(HudCommonView& view) {
    return Plate(Gap::Small, Readout(TextSize::Hero, 204, Align::End).Named("Speed").Into(view.speedLabel),
                 Column(Gap::None, Space(40),
                        Digits(TextSize::Body).Tint(Colors::Muted).Into(view.speedMetricLabel)))
        .Padding({.left = Gap::Medium, .right = 40})
        .Height(hud::BottomRowHeight);
}

Node LapTime(std::string key, Ref<Label>& time) {
    return Row(Gap::Tiny, Heading(std::move(key)).FontSize(20).Tint(Colors::Muted),
               Readout(TextSize::Caption, 140, Align::Start).Into(time));
}

Node Timers(HudCommonView& view) {
    // The lap counter is a group of its own, so that SetLayout can hide it and leave the timer
    // beside it.
    const Node laps = Row(Gap::Tiny, Heading("hud.lap").Tint(Colors::Accent),
                          Digits().Tint(Colors::Accent).Named("Laps").Into(view.laps));
    return Column(
               Gap::Tiny,
               Plate(Gap::Medium, Node(laps).Into(view.lapsPanel),
                     Readout(TextSize::Heading, 208, Align::Center).Named("Timer").Into(view.timerLabel))
                   .Height(80)
                   .AlignSelf(Align::Center),
               Plate(Gap::Small, LapTime("hud.last_lap", view.lastLap), LapTime("hud.best_lap", view.bestLap))
                   .Padding(Gap::Medium, 4)

                   .AlignSelf(Align::Center))
        .Into(view.timersPanel);
}

Node Buttons(HudCommonView& view) {
    return Row(Gap::Small,
               hud::WithShortcut(hud::GlassButton("glyph/logout"), Key::Escape)
                   .Named("Back")
                   .OnClick(view.OnBackClicked)
                   .Into(view.backButton),
               hud::GlassButton("glyph/settings")
                   .Named("Settings")
                   .OnClick(view.OnConfigClicked)
                   .Into(view.settingsButton));
}

// Hidden until ShowCount or ShowLapTip needs it; height is the offset from the centre of the
// screen.
Node Announcement(float size, float height) {
    return hud::Shadowed(Hero().FontSize(size)).Centered().At(Anchor::Center, {0, height}).Hidden();
}

}  // namespace

void HudCommonView::Setup(const HudCommonModel& model) {
    // Must come before SetSpeedText, which reads it to choose the factor.
    _isMilesPerHour = Utils::CountryUsesMilesPerHour();
    _hudAudioPlayer = model.hudAudioPlayer;
    speedMetricLabel->SetText(_isMilesPerHour ? "mph" : "km/h");
    SetSpeedText(model.speed);
    SetTimerText(model.timer);
    SetLastLapText(model.lastLapTime);
    SetBestLapText(model.bestLapTime);
    // The counter starts at 0, and the call also stores whether this track shows laps, which
    // SetLayout needs later.
    SetLaps(0, model.totalLaps, model.showLaps);
    minimap->CreateMinimap(model.minimapPoints);
    // Stays up until the first count of the countdown replaces it, unless the race hides it
    // earlier.
    waitingPanel->SetActive(true);
    assistTipController->Setup(model.assistConfig, model.velkorPreferences);
    // Made with the view and played again for each lap, so that announcing one allocates nothing.
    if (!_lapAnnouncement.IsAlive()) {
        // The value runs from 0 to 1, so the opacity falls from 1 to 0.
        const Tween fade = Tween::Over(*lappedTip, hud::FadeSeconds, [this](float faded) {
                               lappedTip->SetAlpha(1.0f - faded);
                           }).SetEase(Ease::Linear);
        // Holds the text, fades it and hides it, AnnouncementSeconds in all. Without
        // SetAutoKill(false) the sequence would be gone after its first run and ShowLapTip could
        // not restart it; Pause keeps it from playing during Setup.
        _lapAnnouncement = Tween::Sequence(*lappedTip)
                               .AppendInterval(AnnouncementSeconds - hud::FadeSeconds)
                               .Append(fade)
                               .AppendCallback([this] { lappedTip->SetVisible(false); })
                               .SetAutoKill(false)
                               .Pause();
    }
    PrepareLapTip(model.totalLaps);
}

// Laid out and built, hidden, with the last lap's text and another's, so that the race's first announcement
// of either takes no storage or glyphs.
void HudCommonView::PrepareLapTip(int lapTotal) {
    // The tip has to be active for its layout, so its former state is put back afterwards; an
    // announcement on screen at that moment stays visible.
    const bool shown = lappedTip->Owner().IsActive();
    lappedTip->SetVisible(true);
    // For 3 laps this prepares 2 and then 3, one text of each form. For a single lap, max turns 0
    // into 1 and the final text is prepared twice.
    for (const int lap : {std::max(lapTotal - 1, 1), lapTotal}) {
        SetLapTipText(lap, lapTotal);
        lappedTip->GetRect().RebuildLayout();
        Service<Canvas>().Prepare(lappedTip->GetRect());
    }
    lappedTip->SetVisible(shown);
}

// The texts of the speed and the timer are short enough for a string to hold without allocating.
void HudCommonView::SetSpeedText(float metresPerSecond) {
    const float unit = _isMilesPerHour ? MilesPerHour : KilometresPerHour;
    // The sign is dropped, so reversing reads as a positive speed, and fractions are cut: before
    // the multiplier, 10 m/s is 36 km/h or 22 mph.
    speedLabel->SetText(
        std::to_string(FloorToInt(Constants::UISpeedMultiplier * std::abs(metresPerSecond) * unit)));
}

void HudCommonView::SetTimerText(float time) {
    // A negative time shows as zero.
    timerLabel->SetText(Utils::FormatRaceTime(std::max(time, 0.0f)));
}

void HudCommonView::SetLastLapText(float time) {
    lastLap->SetText(LapTimeText(time));
}

void HudCommonView::SetBestLapText(float time) {
    bestLap->SetText(LapTimeText(time));
}

void HudCommonView::SetLaps(int lap, int lapTotal, bool show) {
    // Remembered apart from the panel's own state, which SetLayout overrides whenever the HUD
    // changes.
    _showLaps = show;
    lapsPanel->SetActive(show);
    laps->SetText(fmt::format("{}/{}", lap, lapTotal));
}

void HudCommonView::SetTutorialHud(bool enableBack) {
    // Nothing resets this flag, so the settings button stays hidden through later layouts. It has
    // to be set before SetLayout reads it.
    _isTutorial = true;
    SetLayout(enableBack, false);
}

void HudCommonView::SetRaceHud(bool enableBack) {
    SetLayout(enableBack, true);
    assistTipController->PlayFoldAnimation();
}

void HudCommonView::SetLayout(bool enableBack, bool racing) {
    timersPanel->SetActive(racing);
    // The counter needs both a race layout and a track that shows laps: on a track that is not a
    // circuit it stays hidden while the timers are up.
    lapsPanel->SetActive(racing && _showLaps);
    backButton->SetActive(enableBack);
    settingsButton->SetActive(!_isTutorial);
    minimap->SetVisible(true);
}

void HudCommonView::ShowLapTip(int lap, int lapTotal) {
    SetLapTipText(lap, lapTotal);
    // The previous run ended hidden and fully transparent, so both have to be undone before the
    // sequence starts again.
    lappedTip->SetVisible(true);
    lappedTip->SetAlpha(1.0f);
    // A lap announced while another is still fading gets its full time.
    _lapAnnouncement.Restart();
}

void HudCommonView::SetLapTipText(int lap, int lapTotal) {
    if (lap == lapTotal) {
        lappedTip->SetText(LocalizedText(LocalizationKeys::FinalLap));
    } else {
        // On the stack: the text is too long for a string to hold without allocating.
        fmt::memory_buffer text;
        // Lap 2 of 3 gives the word for lap in smaller type, with "2 / 3" on the line below.
        fmt::format_to(std::back_inserter(text), "<size=-20>{}</size>\n{} / {}",
                       LocalizedText(LocalizationKeys::Lap), lap, lapTotal);
        lappedTip->SetText({text.data(), text.size()});
    }
}

void HudCommonView::StartCountDown(float time, bool showAssistTip) {
    if (showAssistTip) assistTipController->PlayUnfoldAnimation();
    // Two routines at once would fight over the same label and beep twice.
    _countDown.Stop();
    _countDown = StartRoutine(CountDown(time));
}

Routine HudCommonView::CountDown(float remaining) {
    // beep is the next number to sound. From 3.5 s nothing shows until the rest drops below 3; at
    // 2.9 the count is 3, which beeps and lowers beep to 2, so the following frames at 3 stay
    // silent until 1.9 gives 2. A time of zero or less skips the loop and goes straight to the
    // final word.
    for (int beep = FirstCount; remaining > 0.0f; remaining -= Time::Delta()) {
        if (remaining < FirstCount) {
            const int count = CeilToInt(remaining);
            ShowCount(Constants::Digits(count), Colors::Text);
            if (count == beep) {
                --beep;
                if (_hudAudioPlayer) _hudAudioPlayer->PlayCountDownBeep();
            }
        }
        // Gives the frame back; the loop then subtracts the duration of the new one.
        co_await NextFrame();
    }
    ShowCount(LocalizedText(LocalizationKeys::Go), Colors::SoftCurrency);
    if (_hudAudioPlayer) _hudAudioPlayer->PlayCountDownGo();
    co_await hud::FadeAway(countdown);
}

void HudCommonView::ShowCount(std::string_view text, Color color) {
    // The countdown calls this every frame, and without the check the scaling would begin anew
    // each time and the digit would stay large.
    if (countdown->Owner().IsActive() && countdown->Text() == text) return;
    waitingPanel->SetActive(false);
    countdown->SetVisible(true);
    countdown->SetText(text);
    countdown->SetColor(color);
    // Each new text starts at 1.6 times its size and shrinks to normal in a quarter of a second;
    // OutBack carries it slightly past the end before it settles.
    countdown->GetRect().SetScale(1.6f);
    ScaleTo(countdown->GetRect(), 1.0f, 0.25f).SetEase(Ease::OutBack);
}

void BuildHudCommonView(HudCommonView& view) {
    // The buttons hang below the minimap and the assist tip below the right column, so their
    // offsets follow the sizes in hud. The waiting and finished plates share one place, and the
    // finished one starts hidden.
    OverScene(view, Speedometer(view).At(Anchor::BottomLeft), Timers(view).At(Anchor::Top),
              Widget(BuildMinimap).At(Anchor::TopRight).Into(view.minimap),
              Buttons(view).At(Anchor::TopRight, {0, -hud::MinimapSize.y - Gap::Small}),
              Widget(BuildAssistTipController)
                  .At(Anchor::TopRight, {0, -hud::RightColumnHeight - Gap::Small})
                  .Into(view.assistTipController),
              Plate(Gap::Medium, Spinner(40), Heading("hud.waiting"))
                  .At(Anchor::Center, {0, 180})
                  .Into(view.waitingPanel),
              Plate(Gap::Large, Icon("glyph/sports_score", 96), Hero("hud.finished"))
                  .At(Anchor::Center, {0, 180})
                  .Entering({-120, 0})
                  .Into(view.finishedPanel)
                  .Hidden(),
              // Below the start lights, which the grid sees at the top of the screen.
              Announcement(240, 120).Named("Countdown").Into(view.countdown),
              Announcement(TextSize::Hero, 40).Named("LapTip").Into(view.lappedTip));
}

}  // namespace velkor
