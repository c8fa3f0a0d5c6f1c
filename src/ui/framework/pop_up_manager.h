#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"

namespace velkor {

class IViewController;

/// The open popups, the newest on top. It owns them, and is independent of the game state below.
class PopUpManager {
public:
    using PopUp = std::shared_ptr<IViewController>;

    bool IsShowing() const { return !_popUpStack.empty(); }
    bool IsShowing(const IViewController& popUp) const;
    /// Null when there is none.
    PopUp Peek() const { return IsShowing() ? _popUpStack.back() : nullptr; }

    void ShowPopUp(PopUp popUp);
    /// Presents only the last; each of the others is presented when it is uncovered.
    void ShowPopUps(const std::vector<PopUp>& popUps);
    /// Closes the top one.
    void Back();
    /// Closes this one, even if another has come on top. One that is no longer on the stack closes nothing.
    void Close(const IViewController& popUp);
    /// Dismisses all, newest first, and raises no event.
    void ClearStack();

    Event<> EventStackEmpty;
    Event<const PopUp&> EventPopUpShow;

private:
    void ShowTop();

    std::vector<PopUp> _popUpStack;
};

}  // namespace velkor
