#pragma once

#include <map>
#include <string>

namespace velkor {

/// Stopwatches for how long the player is kept waiting, each reported to analytics when it ends. The start-up
/// one runs from the first use of `Service<GameQualityAnalytics>()`.
class GameQualityAnalytics {
public:
    /// Initialises `Analytics`, which must have been installed.
    GameQualityAnalytics();

    void EndStartupLoading() { EndCustomMetric("Startup"); }

    void StartMatchmaking();
    void EndMatchmaking();
    void CancelMatchmaking();

    void StartGameLoading() { StartCustomMetric("GameLoad"); }
    void EndGameLoading() { EndCustomMetric("GameLoad"); }

    /// A stopwatch that is already running goes on.
    void StartCustomMetric(const std::string& name);
    void CancelCustomMetric(const std::string& name) { _startTimes.erase(name); }
    /// Sends the event "KelvoMonitor_NAME", if that stopwatch is running.
    void EndCustomMetric(const std::string& name);

private:
    std::map<std::string, double> _startTimes;  ///< s of real time
};

}  // namespace velkor
