/*
 * Ties the signed-in profile to one `PlayerActions` object and keeps that object on the current
 * providers. `SignIn` builds it, `Use` installs it and relays its refusals to `OnActionRefused`,
 * and the accessors remake it when the providers have changed since.
 */
#include "screens/game/game_context.h"

#include <stdexcept>

#include "metagame/economy/player_actions.h"

namespace velkor {

void GameContext::SignIn(std::shared_ptr<PrivateProfile> profile) {
    privateProfile = profile;
    auto actions = std::make_shared<PlayerActions>(std::move(profile), _providers, configDatabase);
    // The billing orders that the backend granted before the sign-in, which the game is still to claim.
    if (_actions) actions->HoldOrdersOf(*_actions);
    Use(std::move(actions));
}

void GameContext::Use(std::shared_ptr<PlayerActions> actions) const {
    _actions = std::move(actions);
    _refusals = _actions->OnDisagreed().Subscribe(
        [this](const ErrorResponse& error, ActionKind kind) { OnActionRefused(error, kind); });
}

PlayerActions& GameContext::Actions() const {
    return *SharedActions();
}

std::shared_ptr<PlayerActions> GameContext::SharedActions() const {
    // Compares addresses, not contents: an equal copy put into `privateProfile` without `SignIn`
    // throws too.
    if (!_actions || &_actions->Profile() != privateProfile.get())
        throw std::logic_error("The player's profile was not signed in");
    if (!_actions->Uses(_providers.get())) Use(_actions->Over(_providers));
    return _actions;
}

}  // namespace velkor
