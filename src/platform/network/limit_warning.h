#pragma once

#include <limits>
#include <string>

namespace velkor {

/// Says in the log, once, that a limit has begun to refuse, naming its setting: again only after it has
/// refused nothing for `QuietSeconds`, so that a flood of refusals writes one line rather than one a request.
class LimitWarning {
public:
    static constexpr double QuietSeconds = 60.0;

    explicit LimitWarning(std::string message) : _message(std::move(message)) {}

    /// At each refusal; `now` is in seconds on a steady clock.
    void Refused(double now);

private:
    std::string _message;
    double _lastRefusal = -std::numeric_limits<double>::infinity();
};

}  // namespace velkor
