/*
 * Keeps the open popups in a vector whose back is the top one. Pushing presents the new top and
 * leaves those beneath as they are. Closing takes the entry out before dismissing it, then
 * presents the uncovered popup if it is not presenting yet, or reports the empty stack.
 */
#include "ui/framework/pop_up_manager.h"

#include <algorithm>
#include <ranges>

#include "ui/framework/view_controller_base.h"

namespace velkor {

bool PopUpManager::IsShowing(const IViewController& popUp) const {
    return std::ranges::find(_popUpStack, &popUp, &PopUp::get) != _popUpStack.end();
}

void PopUpManager::ShowPopUp(PopUp popUp) {
    _popUpStack.push_back(std::move(popUp));
    ShowTop();
}

void PopUpManager::ShowPopUps(const std::vector<PopUp>& popUps) {
    _popUpStack.insert(_popUpStack.end(), popUps.begin(), popUps.end());
    ShowTop();
}

void PopUpManager::Back() {
    if (IsShowing()) Close(*_popUpStack.back());
}

void PopUpManager::Close(const IViewController& popUp) {
    const auto found = std::ranges::find(_popUpStack.rbegin(), _popUpStack.rend(), &popUp, &PopUp::get);
    if (found == _popUpStack.rend()) return;
    const PopUp closed = *found;
    // `base()` of a reverse iterator points one past its element, hence the step: closing B in [A,
    // B, C], `found.base()` is C and `std::next(found).base()` is B.
    _popUpStack.erase(std::next(found).base());
    closed->Dismiss();
    IsShowing() ? ShowTop() : EventStackEmpty.Raise();
}

void PopUpManager::ClearStack() {
    // Emptied first: a popup that closes itself as it is dismissed must find nothing to close.
    const auto closed = std::exchange(_popUpStack, {});
    for (const PopUp& popUp : closed | std::views::reverse) popUp->Dismiss();
}

void PopUpManager::ShowTop() {
    const PopUp top = Peek();
    if (!top || top->IsPresenting()) return;
    top->Present(false);
    EventPopUpShow.Raise(top);
}

}  // namespace velkor
