#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velkor {

/// Stopwatches for how long the player is kept waiting, each reported to analytics when it ends. The start-up
/// one runs from the first use of `Service<GameQualityAnalytics>()`.
class GameQualityAnalytics {
public:
    static constexpr std::string_view EventPrefix = "KelvoMonitor_";
    static constexpr std::string_view StartupEventName = "KelvoMonitor_Startup";
    static constexpr std::string_view MatchmakeSuccessEventName = "KelvoMonitor_MatchmakeSuccess";
    static constexpr std::string_view MatchmakeCancelEventName = "KelvoMonitor_MatchmakeCancel";
    static constexpr std::string_view GameLoadEventName = "KelvoMonitor_GameLoad";

    /// Initialises `Analytics`, which must have been installed.
    GameQualityAnalytics();

    void EndStartupLoading() { StopTimer(StartupEventName, true); }

    void StartMatchmaking();
    void EndMatchmaking();
    void CancelMatchmaking();

    void StartGameLoading() { StartTimer(GameLoadEventName); }
    void EndGameLoading() { StopTimer(GameLoadEventName, true); }

    void StartCustomMetric(std::string_view name) { StartTimer(std::string(EventPrefix) += name); }
    void CancelCustomMetric(std::string_view name) { StopTimer(std::string(EventPrefix) += name, false); }
    void EndCustomMetric(std::string_view name) { StopTimer(std::string(EventPrefix) += name, true); }

private:
    /// A stopwatch that is already running goes on.
    void StartTimer(std::string_view name);
    /// Sends the event of that name with the time it has run, if it is running and `send`.
    void StopTimer(std::string_view name, bool send);

    std::map<std::string, double, std::less<>> _stopWatches;  ///< when each started, s of real time
};

}  // namespace velkor
