/*
 * Shows the player's assists and their levels in a small panel that slides in and out. Building
 * makes a hidden row for each assist it knows and records the row in assistTips; Setup then
 * reveals and fills the rows of the assists the config enables. The two animations share one tween
 * handle, and each kills the motion before it, so they can interrupt one another.
 */
#include "screens/race/common/assist_tip_controller.h"

#include "car/assists/assist_preferences.h"
#include "engine/canvas/ui_group.h"
#include "engine/canvas/ui_motions.h"
#include "foundation/text/localizer.h"
#include "ui/theme/theme.h"

namespace velkor {

namespace {

using namespace theme;

constexpr float FoldSeconds = 0.3f;
// How far the folded panel stands from its place; unfolding brings the shift back to zero.
constexpr Vector2 FoldedShift{160.0f, 0.0f};

/// Empty for a level that has no word. An assist that is only on or off says so: its levels name themselves.
std::string_view LevelKey(const AssistEntryConfigData& entry, Assist assist, int level) {
    // The level is checked against zero before it is used as an index, and cmp_less compares it
    // with the unsigned size without a faulty conversion.
    if (level >= 0 && std::cmp_less(level, entry.levels.size()) && !entry.levels[level].nameKey.empty())
        return entry.levels[level].nameKey;
    // Reached when the config names no such level. Level 1 then reads "on" for HudBrake and "low"
    // for the others, while a level of 3 or -1 yields an empty key.
    switch (level) {
        case 0: return "assists.off";
        case 1: return assist == Assist::HudBrake ? "assists.on" : "assists.low";
        case 2: return "assists.high";
        default: return {};
    }
}

Node AssistRow(AssistTipController& panel, Assist assist, std::string nameKey) {
    return Row(Gap::Medium, Caption(std::move(nameKey)).Wrapping(false).Tint(Colors::Text), Spacer(),
               Heading().FontSize(TextSize::Caption).Configure<Label>([&panel, assist](Label& label) {
                   // Indexing creates the entry the first time. Both callbacks keep a reference to
                   // the panel, so it has to be alive when they run.
                   panel.assistTips[assist].state = label;
               }))
        .Do([&panel, assist](UIRect& row) { panel.assistTips[assist].row = row.Owner(); })
        .Named(std::string(EnumName(assist)))
        .Hidden();
}

}  // namespace

void AssistTipController::Setup(const AssistConfig& config, const IAssistPreferences& preferences) {
    for (const Assist assist : config.FeatureToggledAssists()) {
        // Looks up a row made at build time: an assist that can be enabled in the config needs an
        // AssistRow in BuildAssistTipController.
        const AssistTip& tip = assistTips.at(assist);
        const AssistEntryConfigData& entry = config[assist];
        const int level = preferences.GetCachedAssistLevel(entry);
        tip.row->SetActive(true);
        tip.state->SetColor(level > 0 ? Colors::Accent : Colors::Muted);
        // With an empty key the label keeps the text it had.
        if (const auto key = LevelKey(entry, assist, level); !key.empty())
            tip.state->SetText(LocalizedText(key));
    }
}

void AssistTipController::PlayUnfoldAnimation() {
    // A fold still running would pull the shift and the opacity the other way, and hide the panel
    // at its end.
    _motion.Kill();
    SetVisible(true);
    GetRect().SetShift(FoldedShift);
    _motion = Tween::Sequence(*this)
                  .Append(ShiftTo(GetRect(), {}, FoldSeconds))
                  .Join(FadeTo(UIGroup::Of(Owner()), 1.0f, FoldSeconds));
}

void AssistTipController::PlayFoldAnimation() {
    // A hidden panel has nothing to fold. This also lets the HUD ask for a fold at each race
    // start, whether or not the tip was shown.
    if (!Owner().IsActive()) return;
    _motion.Kill();
    _motion = Tween::Sequence(*this)
                  .Append(ShiftTo(GetRect(), FoldedShift, FoldSeconds))
                  .Join(FadeTo(UIGroup::Of(Owner()), 0.0f, FoldSeconds))
                  .OnComplete([this] { SetVisible(false); });
}

// Starts hidden and fully transparent, so that the first unfolding fades in from nothing.
void BuildAssistTipController(AssistTipController& panel) {
    Compose(panel, Column(4.0f, Heading("hud.assists").FontSize(TextSize::Body).Tint(Colors::Muted),
                          AssistRow(panel, Assist::Track, "assists.track"),
                          AssistRow(panel, Assist::Steering, "assists.steering"),
                          AssistRow(panel, Assist::Brake, "assists.brake"),
                          AssistRow(panel, Assist::HudBrake, "assists.hud_brake"),
                          AssistRow(panel, Assist::GuideArrow, "assists.guide_arrow"))
                       .Padding(Gap::Medium, Gap::Small)
                       .Background(Colors::Glass)
                       .Opacity(0.0f)
                       .Hidden());
}

}  // namespace velkor
