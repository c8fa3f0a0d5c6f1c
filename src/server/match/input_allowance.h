#pragma once

#include <cstddef>
#include <optional>

namespace velkor {

/// How much driving one racer's inputs may claim, each input being one fixed step. The racer earns the time
/// that the server's clock runs, and a hundredth more for a clock that runs a little fast; what is unspent is
/// kept for inputs that were held up on the way, up to a limit. A clock that runs faster still loses its
/// surplus steps, so that its car moves at the server's pace rather than faster, and never stands still.
class InputAllowance {
public:
    /// s of driving kept for a burst, as long as a racer may fall silent before the AI takes over.
    static constexpr double MostCredit = 2.0;
    /// The share by which a racer's clock may run ahead of the server's at no cost.
    static constexpr double Tolerance = 0.01;
    /// s of driving for the first inputs: a frame's worth of steps.
    static constexpr double FirstCredit = 0.25;

    /// How many of `count` inputs that arrive at `now` (s of the server's game time) fit. Those that do not
    /// are the oldest of them.
    size_t Admit(size_t count, double now);

private:
    std::optional<double> _earnedUntil;  ///< s of game time
    double _credit = 0.0;                ///< s of driving
};

}  // namespace velkor
