#pragma once

#include <memory>

namespace velkor {

class IViewLoader;
class Navigator;
class PopUpManager;

/// The services of the interface. It outlives every controller, which holds it by reference.
struct UIContext {
    std::shared_ptr<IViewLoader> loader;
    std::shared_ptr<Navigator> navigator;
    std::shared_ptr<PopUpManager> popUpManager;
};

}  // namespace velkor
