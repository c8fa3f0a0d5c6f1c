/*
 * Shows a question with two buttons that raise one event, true for yes and false for no, and an
 * optional icon inside the yes button.
 */
#include "screens/popups/confirmation_pop_up_view.h"

#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor {

void ConfirmationPopUpView::Setup(const ConfirmationPopUpModel& model) {
    title->SetText(model.title);
    msg->SetText(model.msg);
    yes->SetText(model.yes);
    no->SetText(model.no);
    // Each setup starts without an icon, so a caller who wants one calls `SetIcon` afterwards.
    SetIcon({});
}

void ConfirmationPopUpView::SetIcon(std::string_view sprite) {
    currencyIcon->SetSprite(sprite);
    // Hidden as well as emptied, so that no blank picture is drawn beside the text.
    currencyIcon->SetVisible(!sprite.empty());
}

void BuildConfirmationPopUpView(ConfirmationPopUpView& view) {
    using namespace theme;
    PopUp(view,
          Column(
              Gap::Large, Title().Into(view.title), Body().Into(view.msg),
              Row(Gap::Medium,
                  SecondaryButton().Named("No").With<KeyShortcut>(Key::Escape).Into(view.no).OnClick([&view] {
                      // Escape is bound to this button and Enter to the yes button, so the keys
                      // give the same answers as the clicks.
                      view.OnResult(false);
                  }),
                  StyledButton(ButtonKind::Primary, {Icon().Into(view.currencyIcon), Heading()})
                      .Named("Yes")
                      .With<KeyShortcut>(Key::Enter)
                      .Into(view.yes)
                      .OnClick([&view] { view.OnResult(true); }))));
}

}  // namespace velkor
