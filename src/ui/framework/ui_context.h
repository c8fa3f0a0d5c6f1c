#pragma once

#include <memory>
#include <vector>

namespace velkor {

class IViewLoader;
class Navigator;
class PopUpManager;

/// The services of the interface. It outlives every controller, which holds it by reference.
struct UIContext {
    std::shared_ptr<IViewLoader> loader;
    std::shared_ptr<Navigator> navigator;
    std::shared_ptr<PopUpManager> popUpManager;
    /// Controllers that go on after whoever made them lets go, such as flying tokens, until they end. Held
    /// here rather than by themselves, so that they go with the interface should they never end.
    std::vector<std::shared_ptr<void>> running;
};

}  // namespace velkor
