#pragma once

namespace velkor {

/// The part of the HUD that urges the player to brake.
class IBrakeHintDisplay {
public:
    static constexpr float NoAttention = -1.0f;

    virtual ~IBrakeHintDisplay() = default;

    /// Starts the cue with an urgency of 0 to 1; a negative one ends it.
    virtual void CallBrakeAttention(float intensity) = 0;
};

/// Shows nothing.
class NullBrakeHintDisplay final : public IBrakeHintDisplay {
public:
    void CallBrakeAttention(float) override {}
};

}  // namespace velkor
