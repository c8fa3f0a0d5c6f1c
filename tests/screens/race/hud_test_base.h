#pragma once

#include <cstdint>

#include "car/input/car_input_handler.h"
#include "engine/render/commands/command_buffer.h"
#include "race/controllers/game_controller.h"
#include "race/presentation/client_race_dependencies.h"
#include "screens/game/app_root.h"
#include "screens/game/view_controller_factory.h"
#include "screens/race/race_screens.h"
#include "tests/ui/ui_test_base.h"
#include "ui/framework/camera_stack_manager.h"

namespace velkor {

/// An offline race on the catalogue's first track, with the real screens, for a player past the tutorial.
class HudTest : public UITest, public IAppRoot {
public:
    static constexpr ClientId Player = 1;

    HudTest();
    ~HudTest() override;

    /// The player starts behind the bots. The countdown has not begun.
    void LoadRace(GameMode mode, int bots, int laps = 3);
    /// Runs to the moment at which the cars may go.
    void CountDown(float seconds = 4.0f);
    ICar& PlayerCar() const { return *race->AllCars().at(Player); }
    /// What the HUD has last told the player's car.
    Vector2 CarInput() const;

    Task<> LoadMenu(MenuOptions) override;
    void OpenChest(UniqueId) override {}
    void ShowRewardsSummary(std::vector<Reward>) override {}

    GameContext game;
    ViewControllerFactory factory{game, uiContext};
    CameraStackManager cameras;
    ClientRaceDependencies client;
    Ref<AGameController> race;
    std::vector<int> abilitiesSent;
    int menuLoads = 0;
};

/// The HUD's tests, with a view shown on its own and what the standings list shows.
class Hud : public HudTest {
public:
    template <class T>
    T& Show() {
        T& view = uiContext.loader->LoadView<T>();
        view.Present(false);
        return view;
    }

    std::vector<int> ListedRanks() {
        std::vector<int> ranks;
        for (int rank = 1; rank <= AGameController::MaxCars; ++rank) {
            if (ui.IsVisible("Position" + std::to_string(rank))) ranks.push_back(rank);
        }
        return ranks;
    }

    bool IsOver() const { return race->CurrentState().IsOver(); }

    /// What so many frames allocate, each stepped and its canvas painted as a frame's drawing paints it.
    uint64_t AllocationsOver(int frames);

    CommandBuffer commands;  ///< what the frames paint into, kept from one to the next as a window's is
};

}  // namespace velkor
