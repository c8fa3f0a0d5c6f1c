#pragma once

#include "art/showroom/showroom_scenes.h"
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_state.h"
#include "screens/garage/garage_states.h"
#include "screens/home/home_state.h"
#include "tests/screens/screen_test_base.h"
#include "tests/screens/scripted_metagame.h"

namespace velkor {

/// The offline player on a client whose metagame answers from a script, with the workshop as the game has it
/// and every other menu state that home leads to standing by as a blank.
class HomeTest : public ScreenTest {
protected:
    HomeTest() {
        showroom::RegisterScenes();
        game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
        navigator.RegisterState(GameStateId::Home, std::make_shared<HomeState>(factory, cameras));
        navigator.RegisterState(GameStateId::Workshop, std::make_shared<DecksState>(factory, cameras));
        for (const auto id : {GameStateId::Cars, GameStateId::Store, GameStateId::Customization,
                              GameStateId::TourMap, GameStateId::TrophyRoad, GameStateId::Leaderboards})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
    }

    /// Enters home as the game does, and waits until it is on screen.
    void EnterHome() {
        navigator.PushState(GameStateId::Home, nullptr, true);
        Run(1.0);
    }

    template <class T>
    std::shared_ptr<T> Controller() {
        return dynamic_cast<AGameState&>(navigator.PeekState(GameStateId::Home)).FindController<T>();
    }

    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();
    Navigator& navigator = *uiContext.navigator;
    PopUpManager& popUps = *uiContext.popUpManager;
};

}  // namespace velkor
