#include "screens/game/menu_parts.h"

#include "screens/game/ftue_context.h"
#include "screens/game/home_pop_ups.h"

namespace velkor {

std::shared_ptr<IFTUEController> CreateFTUEController(GameContext&, UIContext&) {
    return std::make_shared<NullFTUEController>();
}

// CreateHomePopups is defined beside `HomePopups`.

}  // namespace velkor
