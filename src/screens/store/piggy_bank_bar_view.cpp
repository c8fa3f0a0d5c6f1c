/*
 * Shows how full a piggy bank is, and builds the widgets that do so. Setup compares the current
 * points with those needed to open and with the total, and from that switches the fill colour, the
 * requirement, the balloon and the completion marks. The builder ties its widgets to the view's
 * Refs, which Setup then writes, so the Refs have to be bound before Setup runs.
 */
#include "screens/store/piggy_bank_bar_view.h"

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/text/label.h"
#include "engine/scene/scene_object.h"
#include "foundation/text/formatting.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

void Show(const Ref<Label>& label, int amount) {
    if (label) label->SetText(Utils::FormatNumber(amount));
}

}  // namespace

void PiggyBankBarView::Setup(const PiggyBankModel& model) {
    // Reaching the minimum exactly counts as open: with 100 needed, 99 is still below and 100 is
    // not.
    const bool belowOpening = model.XpCurrent < model.XpMinToOpen;
    imageFillLeft->SetColor(belowOpening ? colorNotFilledToOpen : Color::White);
    if (gameObjectTrophiesRequirement) gameObjectTrophiesRequirement->SetActive(belowOpening);
    // Written in the open state too, where the difference is zero or negative; in the built layout
    // the requirement row around it is hidden by then.
    if (textTrophiesRequirement)
        textTrophiesRequirement->SetText("+" + Utils::FormatNumber(model.XpMinToOpen - model.XpCurrent));
    // Divided as doubles, so 150 of 600 gives 0.25. A total of zero shows an empty bar instead of
    // dividing by it.
    if (doubleSlider)
        doubleSlider->SetNormalizedValue(
            model.XpTotal > 0 ? static_cast<float>(static_cast<double>(model.XpCurrent) / model.XpTotal)
                              : 0.0f);
    if (gameObjectRewardsBalloon)
        gameObjectRewardsBalloon->SetActive(!belowOpening && model.XpCurrent < model.XpTotal);
    for (const auto& complete : gameObjectsComplete) complete->SetActive(model.XpCurrent == model.XpTotal);
    Show(textRewardHard, model.RewardHard);
    Show(textMaxRewardHard, model.MaxRewardHard);
    // The held amount decides for both soft labels: a template without it gets no soft maximum
    // either.
    if (textRewardSoft) {
        Show(textRewardSoft, model.RewardSoft);
        Show(textMaxRewardSoft, model.MaxRewardSoft);
    }
}

void BuildPiggyBankBarView(PiggyBankBarView& view) {
    using namespace theme;
    view.colorNotFilledToOpen = Colors::Muted;
    // What the bank holds of what it can hold, on one line however long the numbers grow.
    const auto ofMost = [](Ref<Label>& most) {
        return Caption().Tint(Colors::Muted).Wrapping(false).Into(most);
    };
    // The labels come in by reference, so that Into binds the view's own fields and not copies of
    // them.
    const auto amount = [&](const char* icon, Ref<Label>& held, Ref<Label>& most) {
        return Row(Gap::Tiny, Icon(icon, 40), Digits(TextSize::Body).Into(held),
                   Caption().Tint(Colors::Muted).Showing("/"), ofMost(most));
    };
    const Node reward = Row(Gap::Medium, amount("icons/coin", view.textRewardSoft, view.textMaxRewardSoft),
                            amount("icons/gem", view.textRewardHard, view.textMaxRewardHard))
                            .Centered();
    Compose(view, Column(Gap::Small, reward,
                         Row(Gap::Small, Disc(Colors::Text, 28.0f).Into(view.imageFillLeft),
                             ProgressBar(Colors::SoftCurrency, 24.0f).FillWidth().Into(view.doubleSlider),
                             Layers(Icon("glyph/check_circle", 32).Into(view.gameObjectsComplete),
                                    Icon("icons/trophy", 32).Into(view.gameObjectRewardsBalloon),
                                    Row(Gap::Tiny, Icon("icons/trophy", 28),
                                        Digits(TextSize::Body).Into(view.textTrophiesRequirement))
                                        .Into(view.gameObjectTrophiesRequirement))))
                      .FillWidth());
}

}  // namespace velkor
