#pragma once

#include <memory>

namespace velkor {

class GameContext;
class IFTUEController;
class IHomePopups;
struct UIContext;

// What the shell makes for each connection and for the menu, from the families that build them. Each is
// defined in `menu_parts.cpp`, and gives a do-nothing one until its family is there.

/// Made on every connection pass, over the pass's profile and providers.
std::shared_ptr<IFTUEController> CreateFTUEController(GameContext& gameContext, UIContext& uiContext);
/// Made once, after the first connection.
std::shared_ptr<IHomePopups> CreateHomePopups(GameContext& gameContext, UIContext& uiContext);

}  // namespace velkor
