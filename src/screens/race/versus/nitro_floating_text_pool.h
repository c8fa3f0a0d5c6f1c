#pragma once

#include <array>
#include <vector>

#include "engine/canvas/text/label.h"
#include "ui/theme/tokens.h"

namespace velkor {

class AEnergyReward;
class EnergyRewardCalculator;

/// Names one way of earning energy, and counts what it brings.
class NitroFloatingTextElement final : public UIComponent {
public:
    void SetText(std::string_view message, int amount);
    void SetYPosition(float y) { GetRect().SetPosition({0.0f, y}); }
    void Reset();
    void MarkValid();
    void MarkInvalid();

    Ref<Label> messageLabel;
    Ref<Label> amountLabel;
    Ref<Graphic> glow;

    const AEnergyReward* source = nullptr;  ///< null while it waits in the pool
    double killTime = 0.0;
    int cachedAmount = 0;
    size_t index = 0;  ///< its slot

private:
    void Paint(Color color);
};

/// The stack of texts that appear while the car earns energy, from its own place downwards.
class NitroFloatingTextPool final : public UIComponent {
public:
    static constexpr float TextHeight = 44.0f;  ///< of a text, as its template draws it

    /// The calculator must outlive the pool, or its next set-up.
    void Setup(EnergyRewardCalculator& calculator);

    static constexpr float DefaultSpacing = theme::Gap::Tiny;
    float spacing = DefaultSpacing;  ///< canvas units between two texts

private:
    void OnUpdate() override;
    void Prepare(const EnergyRewardCalculator& calculator);
    void Entered(const AEnergyReward& source, bool oneTime, bool rewardOnExit);
    void Exited(const AEnergyReward& source, bool valid);
    NitroFloatingTextElement* Find(const AEnergyReward* source) const;
    NitroFloatingTextElement& Take(const AEnergyReward& source);
    void Return(NitroFloatingTextElement& element);

    std::vector<Ref<NitroFloatingTextElement>> _elements;
    std::array<bool, 10> _takenSlots{};
    float _templateHeight = TextHeight;  ///< as a text has been laid out
    Subscriptions _subscriptions;
};

}  // namespace velkor
