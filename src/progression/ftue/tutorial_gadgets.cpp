// The gadget operations of the game's factory.

#include "progression/ftue/tutorial_gadgets.h"

#include "progression/ftue/tutorial_blocker.h"
#include "progression/ftue/tutorial_hand.h"
#include "progression/ftue/tutorial_invisible_blocker.h"
#include "screens/game/view_controller_factory.h"

namespace velkor {

// The factory keeps no copy of the pointer it returns, so keeping the blocker alive is not its
// job. Both callbacks move into the setup call before the caller holds the blocker.
std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialCaptureClickBlocker(
    UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
    Texts messages, std::string tapMessage) const {
    auto blocker = std::make_shared<TutorialBlockerController>(_uiContext);
    blocker->SetupCaptureClick(highlight, std::move(onPressed), std::move(onMessagesFinished),
                               std::move(messages), std::move(tapMessage));
    return blocker;
}

// Two rectangles let the framed one differ from the one that reacts, for example a whole panel
// framed with one button in it to press.
std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialByPassClickBlocker(
    UIRect& highlight, UIRect& interactable, std::function<void()> onPressed,
    std::function<void()> onMessagesFinished, Texts messages, std::string tapMessage) const {
    auto blocker = std::make_shared<TutorialBlockerController>(_uiContext);
    blocker->SetupByPassClick(highlight, interactable, std::move(onPressed), std::move(onMessagesFinished),
                              std::move(messages), std::move(tapMessage));
    return blocker;
}

// The highlight may be null here: nothing is then framed and no touch is reported. Otherwise it
// also serves as the interactable area, as none is passed separately.
std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialByPassClickBlocker(
    UIRect* highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
    Texts messages, std::string tapMessage) const {
    auto blocker = std::make_shared<TutorialBlockerController>(_uiContext);
    blocker->SetupByPassClick(highlight, std::move(onPressed), std::move(onMessagesFinished),
                              std::move(messages), std::move(tapMessage));
    return blocker;
}

std::shared_ptr<ITutorialBlockerController> ViewControllerFactory::CreateTutorialClickAnywhereBlocker(
    UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
    Texts messages, std::string tapMessage) const {
    auto blocker = std::make_shared<TutorialBlockerController>(_uiContext);
    blocker->SetupClickAnywhere(highlight, std::move(onPressed), std::move(onMessagesFinished),
                                std::move(messages), std::move(tapMessage));
    return blocker;
}

std::shared_ptr<ITutorialInvisibleBlockerViewController> ViewControllerFactory::CreateInvisibleBlocker(
    std::function<void()> onPressed) const {
    auto blocker = std::make_shared<TutorialInvisibleBlockerViewController>(_uiContext);
    // Set after the constructor has set up the view, which works because the controller reads this
    // field at each press. While it is empty, a touch is still taken but nothing runs.
    blocker->OnPressed = std::move(onPressed);
    return blocker;
}

std::shared_ptr<ITutorialHandController> ViewControllerFactory::CreateTutorialHand() const {
    auto hand = std::make_shared<TutorialHandController>(_uiContext);
    // The view's setup is empty and presents nothing; the first GoToPosition does that. Each call
    // here makes a new hand, so reusing one means holding on to it.
    hand->Setup();
    return hand;
}

}  // namespace velkor
