/*
 * Builds and fills the sample's hub and alert. The builders tie the labels and the button's event
 * to the view, and must run before Setup, which writes through those labels.
 */
#include "programs/sandbox/ui_sample/sample_views.h"

#include "ui/theme/theme.h"

namespace velkor::sample {

void HubView::Setup(const HubModel& model) {
    title->SetText(model.title);
    content->SetText(model.content);
}

void BuildHubView(HubView& view) {
    using namespace theme;
    Page(view,
         Column(Gap::Medium, Hero().Into(view.title), Body().Into(view.content),
                PrimaryButton("sample.ok").OnClick(view.PressedOk))
             .Centered()
             .At(Anchor::Center),
         Caption("sample.keys").At(Anchor::Bottom));
}

void AlertPopupView::Setup(const AlertPopupModel& model) {
    title->SetText(model.title);
    content->SetText(model.content);
}

void AlertPopupView::Dismiss() {
    // Listeners of Dismissed run after the base class has done its part, so they find the
    // dismissal already under way.
    AView::Dismiss();
    Dismissed.Raise();
}

void BuildAlertPopupView(AlertPopupView& view) {
    using namespace theme;
    PopUp(view, Column(Gap::Large, Title().Into(view.title), Body().Tint(Colors::Muted).Into(view.content),
                       PrimaryButton("sample.ok").OnClick(view.PressedOk)));
}

}  // namespace velkor::sample
