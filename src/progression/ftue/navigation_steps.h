#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "progression/ftue/ftue_step.h"

namespace velkor {

class TourMapController;

/// Once the car has been upgraded: asks for the player's name, and completes when it is set.
class SetNameStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    static constexpr std::string_view key_home_msg_1 = "ftue.set_name.home.msg.1";
    static constexpr std::string_view key_home_msg_1_paid = "ftue.set_name.home.msg.1_paid";

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "SetNameStep"; }
    void RegisterEvents() override;
    void UnregisterEvents() override { _nameChanged = {}; }
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;
    /// Also closes the name popup that it opened.
    void Dispose() override;

private:
    void SetupHome();
    void OnNameChanged(const std::string& name);

    std::shared_ptr<IViewController> _popUp;
    std::function<void()> OnNameChangedDelegate;
    Subscription _nameChanged;
};

/// Leads from home through the tour map to the first online race, and completes when a race is counted.
class FirstOnlineMatchStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    static constexpr std::string_view key_home_msg_1 = "ftue.first_online_match.home.msg.1";
    static constexpr std::string_view key_home_continue_1 = "ftue.first_online_match.home.continue.1";
    static constexpr std::string_view key_map_msg_1 = "ftue.first_online_match.map.msg.1";
    static constexpr std::string_view key_map_continue_1 = "ftue.first_online_match.map.continue.1";

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "FirstOnlineMatchStep"; }
    void RegisterEvents() override;
    void UnregisterEvents() override { _raceCount = {}; }
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;
    bool CheckCompleteness();
    /// The first race has been counted, whatever the count.
    void RaceCountChanged(int count);

private:
    void SetupHome(IGameState& state);
    Task<> SetupMap(std::shared_ptr<TourMapController> map);
    void SetupMatchmaking(IGameState& state);

    Subscription _raceCount;
};

/// Once the car has its first level: points at the car screen's abilities. Done as soon as the hint shows.
class SpikesStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    static constexpr std::string_view key_emp_msg_1 = "ftue.emp.msg.1";

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "SpikesStep"; }
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;

private:
    void SetupCarUpgrade(IGameState& state);
};

/// Shows a seasoned player the top bar's tip for the game's social pages, and completes when the player
/// opens the settings from it.
class SocialMediaStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    static constexpr int RacesBefore = 15;

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "SocialMediaStep"; }
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;
    /// Pays nothing: the tip is its own reward, and the step's listing names none, since the backend pays
    /// what a step's listing names as it hears of the step.
    void Complete() override;

private:
    void SetupHome(IGameState& state);
};

}  // namespace velkor
