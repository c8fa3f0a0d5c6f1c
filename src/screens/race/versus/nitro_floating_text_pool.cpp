/*
 * Shows a line of text with a running point count for each energy reward under way, stacked below
 * one another. Setup builds the lines and subscribes to the calculator: Entered assigns a line to
 * a reward, OnUpdate refreshes its text, and Exited colours it by outcome and sets when it goes. A
 * line whose source is null is free, and Return puts it back in that state. _takenSlots separately
 * records which places in the stack are occupied, so a freed place can be used again while lower
 * lines stay put.
 */
#include "screens/race/versus/nitro_floating_text_pool.h"

#include <algorithm>

#include "car/abilities/energy_reward_calculator.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "ui/theme/theme.h"

namespace velkor {

namespace {

using namespace theme;

constexpr float PointsPerBar = 5000.0f;
constexpr float OneTimeSeconds = 1.5f;
constexpr float LingerSeconds = 1.0f;

int PointsOf(const AEnergyReward& reward) {
    // A reward of 0.25 of the bar gives 1250 points. Rounding up turns even 0.0001, half a point,
    // into 1.
    return CeilToInt(PointsPerBar * reward.GetTotalEnergyGenerated());
}

void BuildElement(NitroFloatingTextElement& element) {
    Compose(
        element,
        Plate(12.0f,
              Block(Colors::Muted).Leaning().Size(16, NitroFloatingTextPool::TextHeight).Into(element.glow),
              Heading().FontSize(TextSize::Caption).Into(element.messageLabel),
              Digits(TextSize::Body).Into(element.amountLabel))
            .Padding({.right = Gap::Medium})
            .At(Anchor::TopLeft)
            .Entering({-40, 0}));
}

}  // namespace

void NitroFloatingTextElement::SetText(std::string_view message, int amount) {
    messageLabel->SetText(message);
    amountLabel->SetText(std::to_string(amount));
}

// Leaves source and killTime alone; Entered sets killTime itself right after.
void NitroFloatingTextElement::Reset() {
    cachedAmount = 0;
    Paint(Colors::Text);
}

void NitroFloatingTextElement::MarkValid() {
    Paint(Colors::Good);
}

void NitroFloatingTextElement::MarkInvalid() {
    Paint(Colors::Danger);
}

// The message keeps its own colour; the glow and the amount carry the outcome.
void NitroFloatingTextElement::Paint(Color color) {
    glow->SetColor(color);
    amountLabel->SetColor(color);
}

void NitroFloatingTextPool::Setup(EnergyRewardCalculator& calculator) {
    // On a repeated Setup the lines still showing are released, and the loop below builds just
    // those that are missing.
    for (const auto& element : _elements) Return(*element);
    // One for each reward that can be under way, so that the race builds none.
    while (_elements.size() < EnergyRewardCalculator::RewardsWithEvents) {
        NitroFloatingTextElement& element = *_elements.emplace_back(Spawn(GetRect(), BuildElement));
        element.GetRect().RebuildLayout();
        // Take spaces the stack by this height, so a measurement of zero is not stored.
        if (element.GetRect().Height() > 0.0f) _templateHeight = element.GetRect().Height();
        Return(element);
    }
    Prepare(calculator);
    // Dropping the old subscriptions first keeps a second Setup from handling each event twice.
    _subscriptions.Clear();
    _subscriptions += calculator.EnteredRewardCondition.Subscribe(
        [this](const AEnergyReward& source, bool oneTime, bool onExit) { Entered(source, oneTime, onExit); });
    _subscriptions += calculator.ExitedRewardCondition.Subscribe(
        [this](const AEnergyReward& source, bool valid) { Exited(source, valid); });
}

// Every text shown at once with every reward's name and an amount of every digit, laid out and built and
// hidden again before the frame draws, so that the race's first drift or overtake allocates nothing.
void NitroFloatingTextPool::Prepare(const EnergyRewardCalculator& calculator) {
    // Uses all ten digits and still fits a 32-bit int, whose maximum is 2147483647.
    constexpr int EveryDigit = 1234567890;
    for (const auto& element : _elements) element->SetVisible(true);
    for (const std::string_view text : calculator.FeedbackTexts()) {
        for (const auto& element : _elements) element->SetText(text, EveryDigit);
        GetRect().RebuildLayout();
        Service<Canvas>().Prepare(GetRect());
    }
    for (const auto& element : _elements) Return(*element);
}

void NitroFloatingTextPool::Entered(const AEnergyReward& source, bool oneTime, bool rewardOnExit) {
    // A reward entered again while its line lingers gets the same line back, with its amount and
    // timer started over, not a second one.
    NitroFloatingTextElement* shown = Find(&source);
    NitroFloatingTextElement& element = shown ? *shown : Take(source);
    element.Reset();
    element.SetVisible(true);
    // A lasting reward has no end time until Exited sets one.
    element.killTime = oneTime ? Time::Now() + OneTimeSeconds : Infinity;
    // When the reward is decided on exit, the line stays in the neutral colour until Exited knows
    // the outcome.
    if (!rewardOnExit) element.MarkValid();
}

void NitroFloatingTextPool::Exited(const AEnergyReward& source, bool valid) {
    NitroFloatingTextElement* element = Find(&source);
    // The line may already have been returned when its time ran out.
    if (!element) return;
    element->cachedAmount += PointsOf(source);
    element->killTime = Time::Now() + LingerSeconds;
    valid ? element->MarkValid() : element->MarkInvalid();
}

void NitroFloatingTextPool::OnUpdate() {
    for (const auto& element : _elements) {
        if (!element->source) continue;
        element->SetText(element->source->GetFeedbackText(),
                         std::max(1, PointsOf(*element->source) + element->cachedAmount));
        if (Time::Now() > element->killTime) Return(*element);
    }
}

// Passing null finds a free line, which is how Take uses it.
NitroFloatingTextElement* NitroFloatingTextPool::Find(const AEnergyReward* source) const {
    const auto found =
        std::ranges::find(_elements, source, [](const auto& element) { return element->source; });
    return found == _elements.end() ? nullptr : found->Get();
}

NitroFloatingTextElement& NitroFloatingTextPool::Take(const AEnergyReward& source) {
    if (!Find(nullptr)) _elements.emplace_back(Spawn(GetRect(), BuildElement));
    NitroFloatingTextElement& element = *Find(nullptr);
    element.source = &source;
    // Picks the topmost free place: with taken, taken, free it is 2. If all are taken, find
    // returns the end, and the remainder turns that into 0, an index within range.
    element.index = (std::ranges::find(_takenSlots, false) - _takenSlots.begin()) % _takenSlots.size();
    _takenSlots[element.index] = true;
    // The stack grows downwards from the pool, each text a template's height and the spacing below the last.
    const auto slot = static_cast<float>(element.index);
    // With a height of 30 and a spacing of 4, slots 0, 1 and 2 land at 4, -30 and -64, a step of
    // 34 each.
    element.SetYPosition(-_templateHeight * slot - spacing * (slot - 1.0f));
    return element;
}

// Does not change _elements, so OnUpdate can call it in the middle of its loop. Amount and colour
// stay as they were until Entered resets them.
void NitroFloatingTextPool::Return(NitroFloatingTextElement& element) {
    element.source = nullptr;
    element.SetVisible(false);
    _takenSlots[element.index] = false;
}

}  // namespace velkor
