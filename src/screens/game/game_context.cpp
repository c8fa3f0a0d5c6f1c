#include "screens/game/game_context.h"

#include "metagame/economy/player_actions.h"

namespace velkor {

PlayerActions& GameContext::Actions() {
    if (!_actions || &_actions->Profile() != privateProfile.get() || !_actions->Uses(providers.get()))
        _actions = std::make_shared<PlayerActions>(privateProfile, providers, configDatabase);
    return *_actions;
}

}  // namespace velkor
