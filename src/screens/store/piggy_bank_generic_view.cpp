/*
 * Drives the part of the piggy bank screen that changes with its state: the alert, the fill bar,
 * the price or the hint to fill first, and the count-down. Setup applies a model once and keeps
 * just the collectable flag and the deadline; OnUpdate then uses those two to refresh the
 * count-down through StepTimer. A template has to supply gameObjectIAP, and textPriceIAP for a
 * collectable bank, while the other pieces are tested before use.
 */
#include "screens/store/piggy_bank_generic_view.h"

#include "engine/canvas/text/label.h"
#include "engine/scene/scene_object.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "foundation/time/app_date_time.h"
#include "screens/store/piggy_bank_bar_view.h"
#include "ui/theme/theme.h"

namespace velkor {

void PiggyBankGenericView::Setup(const PiggyBankModel& model) {
    collectable = model.Collectable;
    for (const auto& lastChance : {gameObjectAlertLastChance, gameObjectMissOut}) {
        if (lastChance) lastChance->SetActive(model.ShowLastChance);
    }
    // The tip belongs to the span in which the bank can be opened but is not full: with 100 to
    // open and 400 in total, from 100 to 399.
    if (textTipFullPrice)
        textTipFullPrice->Owner().SetActive(model.XpMinToOpen <= model.XpCurrent &&
                                            model.XpCurrent < model.XpTotal);
    if (piggyBankBarView) piggyBankBarView->Setup(model);
    if (collectable) {
        textPriceIAP->SetText(model.Price);
    } else if (textFillPiggyBank) {
        textFillPiggyBank->SetText(LocalizedText("piggy_bank.fill_pig_to_collect"));
    }
    // One object may play both parts in a template. Switching it by the two lines below would hide
    // it while the bank is not collectable, so it stays on and only its texts change.
    if (gameObjectFillPiggyBank && &*gameObjectFillPiggyBank == &*gameObjectIAP) {
        gameObjectIAP->SetActive(true);
    } else {
        if (gameObjectFillPiggyBank) gameObjectFillPiggyBank->SetActive(!collectable);
        gameObjectIAP->SetActive(collectable);
    }
    // Cleared first, so that a second Setup without a count-down does not go on with the deadline
    // of the first.
    endsAt.reset();
    if (!collectable || model.ShowLastChance || !model.ScheduledResetDate) {
        if (endsIn) endsIn->Owner().SetActive(false);
        return;
    }
    endsAt = model.ScheduledResetDate;
    // Fills the label at once, so that it does not show an old text until the next update.
    StepTimer();
}

void PiggyBankGenericView::OnUpdate() {
    if (collectable && endsIn && endsAt) StepTimer();
}

void PiggyBankGenericView::StepTimer() {
    // Repeated here because Setup calls this without having tested endsIn.
    if (!endsIn || !endsAt) return;
    const TimeSpan remaining = *endsAt - AppDateTime::UtcNow();
    // At zero or past the deadline the label is hidden. endsAt stays set, so later updates come to
    // the same result until the next Setup.
    const bool running = remaining.TotalMilliseconds() > 0.0;
    endsIn->Owner().SetActive(running);
    if (running) endsIn->SetText(LocalizedText("offer.ends_in", Utils::FormatTimeSpanShorter(remaining)));
}

void BuildPiggyBankGenericView(PiggyBankGenericView& view) {
    using namespace theme;
    const Node lastChance = Row(Gap::Small, Icon("glyph/hourglass_empty", 40).Tint(Colors::Danger),
                                Heading("piggy_bank.last_chance").Tint(Colors::Danger), Spacer(),
                                TextButton(ButtonKind::Danger, "piggy_bank.miss_out_button")
                                    .Named("PiggyBankMissOut")
                                    .OnClick([&view] {
                                        // Looked up at each click, so the callback may be set or
                                        // replaced after the block is built.
                                        if (view.onMissOut) view.onMissOut();
                                    })
                                    .Into(view.gameObjectMissOut))
                                .Into(view.gameObjectAlertLastChance);
    const Node buy = StyledButton(ButtonKind::Primary, {Digits().Into(view.textPriceIAP)})
                         .Named("PiggyBankBuy")
                         .MinWidth(320.0f)
                         .OnClick([&view] {
                             if (view.onBuy) view.onBuy();
                         })
                         .Into(view.gameObjectIAP);
    const Node fillFirst = Row(Gap::Small, Icon("icons/trophy", 40),
                               Body().Tint(Colors::Muted).Wrapping().Grow().Into(view.textFillPiggyBank))
                               .Into(view.gameObjectFillPiggyBank);
    const Node endsIn = Digits(TextSize::Body).Tint(Colors::Action).Into(view.endsIn);
    Compose(
        view,
        Column(
            Gap::Medium, lastChance, Widget(BuildPiggyBankBarView).Into(view.piggyBankBarView),
            Caption("piggy_bank.tip_full_price").Tint(Colors::Muted).Centered().Into(view.textTipFullPrice),
            fillFirst, Row(Gap::Medium, endsIn, Spacer(), buy))
            .FillWidth());
}

}  // namespace velkor
