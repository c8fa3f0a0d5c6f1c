/*
 * Builds the purchase offer and the car state layer, and switches both between their states. The
 * two work alike: the builder creates the parts for every state once and binds them to references,
 * then Setup hides the state roots and turns on those the model asks for. Setup can therefore be
 * repeated with any state without rebuilding or leaving the last one visible. The builders must
 * run first, since Setup follows the references without checking them.
 */
#include "screens/garage/car_level_up_widgets.h"

#include "foundation/text/formatting.h"

namespace velkor {
namespace {

using namespace theme;

// Shared by the unlock, level-up and blueprint panels, so the offer keeps its width when the state
// changes.
constexpr float OfferWidth = 520.0f;
constexpr float ArrowOffset = 420.0f;  ///< from the middle of the screen, either side of the car

// Binds the level and blueprint labels only. The cost label is bound by the priced button, so a
// state without a price leaves it unbound.
Node Amount(LeveUpView::StateRoot& root) {
    return Row(Gap::Small, Heading().Into(root.levelLabel), Spacer(), Icon("icons/blueprint", 40.0f),
               Digits(TextSize::Heading).Into(root.blueprintsAmountLabel));
}

Node PricedButton(std::string key, const Event<>& clicked, Ref<Label>& price) {
    // The price label is bound to the caller's reference here and gets its text later, from Setup.
    // Wrapping is off to keep the heading on one line beside the coin and the number.
    return StyledButton(ButtonKind::Primary,
                        {Heading(std::move(key)).Wrapping(false), Icon("icons/coin", 40.0f),
                         Digits(TextSize::Heading).Into(price)})
        .Named(key)
        .OnClick(clicked);
}

// The whole panel is bound as the state's root, so switching that one object shows or hides the
// labels and the button with it.
Node Offer(LeveUpView::StateRoot& root, std::string key, const Event<>& clicked) {
    return Panel(Gap::Small, Amount(root), PricedButton(std::move(key), clicked, root.softCostLabel))
        .Width(OfferWidth)
        .Into(root.root);
}

}  // namespace

void LeveUpView::Setup(const LevelUpModel& model) {
    // The list holds pointers so that the loop reaches the member structs themselves, not copies
    // of them.
    for (StateRoot* root : {&unlock, &levelUp, &getBlueprints}) root->root->SetActive(false);
    // Reset separately because this state has no labels and so no StateRoot.
    maxedOut->SetActive(false);
    switch (model.state) {
        case States::Unlock:
        case States::LevelUp: {
            // Unlock and LevelUp show the same three values and differ only in their panel. With
            // Unlock the reference names the unlock panel, and the level-up panel stays hidden
            // from the loop above.
            StateRoot& root = model.state == States::Unlock ? unlock : levelUp;
            root.root->SetActive(true);
            root.levelLabel->SetText(model.levelText);
            root.blueprintsAmountLabel->SetText(model.blueprintsAmountText);
            root.softCostLabel->SetText(Utils::FormatNumber(model.softCost));
            break;
        }
        case States::GetBlueprints:
            // No cost is written here: the builder gives this panel no price label, so its
            // softCostLabel must not be used.
            getBlueprints.root->SetActive(true);
            getBlueprints.levelLabel->SetText(model.levelText);
            getBlueprints.blueprintsAmountLabel->SetText(model.blueprintsAmountText);
            unlockTipLabel->SetText(model.unlockTipText);
            // The fill and the tip are read in this state alone; the other states ignore whatever
            // the model holds for them.
            getBlueprintsStateBlueprintsBarFill->SetValue(model.barFill);
            break;
        case States::MaxedOut: maxedOut->SetActive(true); break;
    }
}

void CarStateView::Setup(const CarStateModel& model) {
    // Clears what the previous car left on, so the switch below only has to turn things on.
    for (const auto& root : {overlay, lockedStateRoot, readyToUnlockStateRoot, equipStateRoot})
        root->SetActive(false);
    // The arrows stay on in every state, so a locked car never stops the player from moving to the
    // next one.
    cycleLeftRoot->SetActive(true);
    cycleRightRoot->SetActive(true);
    // Customization is offered for Equip and None; for Locked and ReadyToUnlock the button goes
    // away.
    customizationButton->SetActive(model.state == States::Equip || model.state == States::None);
    // Written in every state, but the label sits inside the locked plate, so it is seen only when
    // the car is locked.
    unlockDescription->SetText(model.unlockDescription);
    switch (model.state) {
        case States::Equip: equipStateRoot->SetActive(true); break;
        // Falls through to share the overlay with ReadyToUnlock. The check on the state below
        // keeps the two plates apart: Locked ends with its own plate and the overlay on, and the
        // ready plate off.
        case States::Locked: lockedStateRoot->SetActive(true); [[fallthrough]];
        case States::ReadyToUnlock:
            overlay->SetActive(true);
            if (model.state == States::ReadyToUnlock) readyToUnlockStateRoot->SetActive(true);
            break;
        // Nothing to add: the arrows and the customization button were already set above.
        case States::None: break;
    }
}

void BuildLeveUpView(LeveUpView& view) {
    // Made by hand rather than through Offer because it has a progress bar, a tip and an unpriced
    // button in place of the cost.
    const Node getBlueprints =
        Panel(Gap::Small, Amount(view.getBlueprints),
              ProgressBar(Colors::Accent, 16.0f).Into(view.getBlueprintsStateBlueprintsBarFill),
              Caption().Tint(Colors::Muted).Into(view.unlockTipLabel),
              AccentButton("level_up.get_blueprints", "icons/blueprint").OnClick(view.OnGetBlueprintsClicked))
            .Width(OfferWidth)
            .Into(view.getBlueprints.root);
    const Node maxed = Plate(Gap::Small, Icon("glyph/workspace_premium", 48.0f).Tint(Colors::SoftCurrency),
                             Heading("level_up.maxed_out"))
                           .Into(view.maxedOut);
    // The four state panels lie in the same place, one over another. This works because Setup
    // leaves just one of them active.
    Compose(view,
            Layers(Offer(view.unlock, "level_up.unlock", view.OnUnlockClicked),
                   Offer(view.levelUp, "level_up.level_up", view.OnLevelUpClicked), getBlueprints, maxed));
}

void BuildCarStateView(CarStateView& view) {
    const Node locked =
        Plate(Gap::Small, Icon("glyph/lock", 40.0f), Body().Wrapping(false).Into(view.unlockDescription))
            .At(Anchor::Top, {0.0f, -(TopBarRoom + Gap::Large)})
            .Into(view.lockedStateRoot);
    // Takes the same position as the locked plate, which is possible because Setup never shows
    // both.
    const Node ready = Plate(Gap::Small, Icon("glyph/lock_open", 40.0f).Tint(Colors::Good),
                             Heading("car_state.ready_to_unlock"))
                           .At(Anchor::Top, {0.0f, -(TopBarRoom + Gap::Large)})
                           .Into(view.readyToUnlockStateRoot);
    const Node equip = AccentButton("car_state.equip", "glyph/check_circle")
                           .OnClick(view.OnEquipClicked)
                           .At(Anchor::Bottom, {0.0f, 200.0f})
                           .Into(view.equipStateRoot);
    // The overlay comes first so that the plates and buttons lie over it, and its negative insets
    // stretch it past the area by the margin on each side. The arrows sit 420 to the left and
    // right of the centre; the customization button shares the right arrow's x and is one touch
    // size plus a gap lower.
    Compose(view, Area(Block(Colors::Ink.WithAlpha(0.45f)).Fill(Insets::All(-Gap::Margin)).Into(view.overlay),
                       locked, ready, equip,
                       IconButton("glyph/chevron_left")
                           .Named("CycleLeft")
                           .OnClick(view.OnCycleLeft)
                           .At(Anchor::Center, {-ArrowOffset, 0.0f})
                           .Into(view.cycleLeftRoot),
                       IconButton("glyph/chevron_right")
                           .Named("CycleRight")
                           .OnClick(view.OnCycleRight)
                           .At(Anchor::Center, {ArrowOffset, 0.0f})
                           .Into(view.cycleRightRoot),
                       IconButton("glyph/format_paint")
                           .Named("Customize")
                           .OnClick(view.OnCustomizationButtonClicked)
                           .At(Anchor::Center, {ArrowOffset, -TouchSize - Gap::Large})
                           .Into(view.customizationButton))
                      .Fill());
}

}  // namespace velkor
