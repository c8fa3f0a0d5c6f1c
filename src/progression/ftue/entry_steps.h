#pragma once

#include <memory>

#include "engine/core/task.h"
#include "progression/ftue/ftue_step.h"

namespace velkor {

class ClientLocalMatch;

/// Runs one of the two scripted races that open the game, and completes when it finishes.
class ATutorialRaceStep : public AFTUEStep, public IFTUEEntryStep {
public:
    using AFTUEStep::AFTUEStep;

    void Execute() override { LoadTutorial(); }

protected:
    virtual std::shared_ptr<ClientLocalMatch> MakeMatch() = 0;
    virtual float TransitionSeconds() const = 0;

private:
    Task<> LoadTutorial();
};

/// The intro race: the coach's first lesson, which ends when its tip closes.
class IntroStep final : public ATutorialRaceStep {
public:
    using ATutorialRaceStep::ATutorialRaceStep;

    std::string Key() const override { return "IntroStep"; }
    bool Ready() override;
    /// Then the entry point again, so the first race follows at once.
    void Complete() override;

private:
    std::shared_ptr<ClientLocalMatch> MakeMatch() override;
    float TransitionSeconds() const override { return 0.5f; }
};

/// The first whole race, against bots; its podium leads on to the menu.
class FirstRaceStep final : public ATutorialRaceStep {
public:
    using ATutorialRaceStep::ATutorialRaceStep;

    std::string Key() const override { return "FirstRaceStep"; }
    bool Ready() override;

private:
    std::shared_ptr<ClientLocalMatch> MakeMatch() override;
    float TransitionSeconds() const override { return 0.25f; }
};

}  // namespace velkor
