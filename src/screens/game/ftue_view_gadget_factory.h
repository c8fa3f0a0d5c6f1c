#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkor {

class ITutorialBlockerController;
class ITutorialHandController;
class ITutorialInvisibleBlockerViewController;
class UIRect;

/// How the first-time flow makes its gadgets. `ViewControllerFactory` implements it; the flow calls it
/// only through this.
class IFTUEViewGadgetFactory {
public:
    using Texts = std::vector<std::string>;  ///< as shown: the steps localize them

    virtual ~IFTUEViewGadgetFactory() = default;

    /// Only the highlighted rectangle takes the press.
    virtual std::shared_ptr<ITutorialBlockerController> CreateTutorialCaptureClickBlocker(
        UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
        Texts messages, std::string tapMessage) const = 0;
    /// The press passes through to what lies under `interactable`.
    virtual std::shared_ptr<ITutorialBlockerController> CreateTutorialByPassClickBlocker(
        UIRect& highlight, UIRect& interactable, std::function<void()> onPressed,
        std::function<void()> onMessagesFinished, Texts messages, std::string tapMessage) const = 0;
    /// Without a highlight nothing is let through: the messages explain what lies beneath.
    virtual std::shared_ptr<ITutorialBlockerController> CreateTutorialByPassClickBlocker(
        UIRect* highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
        Texts messages, std::string tapMessage) const = 0;
    virtual std::shared_ptr<ITutorialBlockerController> CreateTutorialClickAnywhereBlocker(
        UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
        Texts messages, std::string tapMessage) const = 0;
    virtual std::shared_ptr<ITutorialInvisibleBlockerViewController> CreateInvisibleBlocker(
        std::function<void()> onPressed) const = 0;
    virtual std::shared_ptr<ITutorialHandController> CreateTutorialHand() const = 0;
};

}  // namespace velkor
