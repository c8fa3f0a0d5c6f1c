#pragma once

#include <functional>
#include <memory>

#include "engine/core/task.h"
#include "progression/ftue/ftue_step.h"

namespace velkor {

class ClientLocalMatch;

/// Runs one of the two scripted races that open the game, and completes when it finishes.
class ATutorialRaceStep : public AFTUEStep, public IFTUEEntryStep {
public:
    using AFTUEStep::AFTUEStep;

protected:
    /// Leaves the menu for the race that `getMatch` makes, once the empty scene is in, and completes the
    /// step when the race finishes. `transitionSeconds`: of each half of the fade into the race.
    Task<> LoadTutorial(std::function<std::shared_ptr<ClientLocalMatch>()> getMatch, float transitionSeconds);
};

/// The intro race: the coach's first lesson, which ends when its tip closes.
class IntroStep final : public ATutorialRaceStep {
public:
    using ATutorialRaceStep::ATutorialRaceStep;

    std::string Key() const override { return "IntroStep"; }
    bool Ready() override;
    void Execute() override {
        LoadTutorial([this] { return GetMatchClient(); }, 0.5f);
    }
    /// Then the entry point again, so the first race follows at once.
    void Complete() override;

private:
    std::shared_ptr<ClientLocalMatch> GetMatchClient();
};

/// The first whole race, against bots; its podium leads on to the menu.
class FirstRaceStep final : public ATutorialRaceStep {
public:
    using ATutorialRaceStep::ATutorialRaceStep;

    std::string Key() const override { return "FirstRaceStep"; }
    bool Ready() override;
    void Execute() override {
        LoadTutorial([this] { return GetLocalMatch(); }, 0.25f);
    }

private:
    std::shared_ptr<ClientLocalMatch> GetLocalMatch();
};

}  // namespace velkor
