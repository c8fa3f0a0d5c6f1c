#pragma once

#include <string>

namespace velkor {

class UIRect;

/// A layer over every screen and popup that dims them, frames one rectangle, pages through messages and
/// decides which touches get through.
class ITutorialBlockerController {
public:
    virtual ~ITutorialBlockerController() = default;

    /// Hides it without dismissing it.
    virtual void Hide() = 0;
    /// Replaces the hint under the last page, such as a count of what is still to do.
    virtual void SetTapMessage(std::string message) = 0;
};

/// Takes every touch and shows nothing, while a screen animates.
class ITutorialInvisibleBlockerViewController {
public:
    virtual ~ITutorialInvisibleBlockerViewController() = default;
};

/// The pointing hand, made once for a connection and reused by every step.
class ITutorialHandController {
public:
    virtual ~ITutorialHandController() = default;

    /// Flies from where it last was to `target`, which it then presses, and follows while it moves.
    virtual void GoToPosition(UIRect& target) = 0;
    virtual void Hide() = 0;
    virtual void Dismiss() = 0;
};

}  // namespace velkor
