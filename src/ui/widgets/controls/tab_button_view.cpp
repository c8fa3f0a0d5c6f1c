/*
 * Keeps a tab's selected state and click handler in one model, and lets clicks through only while
 * the tab is unselected.
 */
#include "ui/widgets/controls/tab_button_view.h"

namespace velkor {

void TabButtonView::Setup(TabButtonModel model) {
    _model = std::move(model);
    button->SetSelected(_model.isSelected);
}

void TabButtonView::Click() {
    // A copy, since the handler usually sets the tabs up again.
    if (const auto onClick = _model.onClick; onClick && !_model.isSelected) onClick();
}

theme::Node TabButton(std::string key, std::string icon) {
    return theme::Tab(std::move(key), std::move(icon)).Do([](UIRect& rect) {
        auto& view = rect.Owner().AddComponent<TabButtonView>();
        // Setup and the click connection both go through this reference, so it is filled before
        // either is used.
        view.button = rect.Owner().GetComponent<Button>();
        view.button->Clicked.Connect([&view] { view.Click(); });
    });
}

}  // namespace velkor
