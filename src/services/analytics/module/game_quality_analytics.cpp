/*
 * Times waits by event name and sends each as one event with its `elapsedTime`. Starting stores
 * the current real time under the name, and stopping takes it out again, so a stop without a start
 * does nothing. Matchmaking runs two stopwatches side by side, as its outcome is known only at the
 * end: one is then sent and the other discarded.
 */
#include "services/analytics/module/game_quality_analytics.h"

#include "engine/core/date_time.h"
#include "engine/core/text_format.h"
#include "engine/scene/time.h"
#include "foundation/reporting/analytics.h"

namespace velkor {

GameQualityAnalytics::GameQualityAnalytics() {
    Analytics::Initialize();
    StartTimer(StartupEventName);
}

void GameQualityAnalytics::StartMatchmaking() {
    StartTimer(MatchmakeSuccessEventName);
    StartTimer(MatchmakeCancelEventName);
}

void GameQualityAnalytics::EndMatchmaking() {
    StopTimer(MatchmakeSuccessEventName, true);
    StopTimer(MatchmakeCancelEventName, false);
}

void GameQualityAnalytics::CancelMatchmaking() {
    StopTimer(MatchmakeSuccessEventName, false);
    StopTimer(MatchmakeCancelEventName, true);
}

void GameQualityAnalytics::StartTimer(std::string_view name) {
    _stopWatches.try_emplace(std::string(name), Time::RealNow());
}

void GameQualityAnalytics::StopTimer(std::string_view name, bool send) {
    const auto stopwatch = _stopWatches.find(name);
    if (stopwatch == _stopWatches.end()) return;
    const TimeSpan elapsed = TimeSpan::FromSeconds(Time::RealNow() - stopwatch->second);
    // Erased even when nothing is sent, so the next start begins afresh. Started at 10.0 s and
    // stopped at 12.5 s, it reports "2500".
    _stopWatches.erase(stopwatch);
    if (send)
        Analytics::SendEvent(std::string(name),
                             {{"elapsedTime", FormatValue(elapsed.TotalMilliseconds(), "F0")}});
}

}  // namespace velkor
