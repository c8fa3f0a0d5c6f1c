#include "screens/game/game_context.h"

#include "metagame/economy/player_actions.h"

namespace velkor {

PlayerActions& GameContext::Actions() const {
    if (!_actions || &_actions->Profile() != privateProfile.get() || !_actions->Uses(providers.get()))
        // Every profile is made to be changed, by the player's actions alone.
        _actions = std::make_shared<PlayerActions>(std::const_pointer_cast<PrivateProfile>(privateProfile),
                                                   providers, configDatabase);
    return *_actions;
}

}  // namespace velkor
