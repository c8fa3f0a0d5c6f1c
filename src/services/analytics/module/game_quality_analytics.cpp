#include "services/analytics/module/game_quality_analytics.h"

#include "engine/core/date_time.h"
#include "engine/core/text_format.h"
#include "engine/scene/time.h"
#include "foundation/reporting/analytics.h"

namespace velkor {

GameQualityAnalytics::GameQualityAnalytics() {
    Analytics::Initialize();
    StartCustomMetric("Startup");
}

void GameQualityAnalytics::StartMatchmaking() {
    StartCustomMetric("MatchmakeSuccess");
    StartCustomMetric("MatchmakeCancel");
}

void GameQualityAnalytics::EndMatchmaking() {
    EndCustomMetric("MatchmakeSuccess");
    CancelCustomMetric("MatchmakeCancel");
}

void GameQualityAnalytics::CancelMatchmaking() {
    CancelCustomMetric("MatchmakeSuccess");
    EndCustomMetric("MatchmakeCancel");
}

void GameQualityAnalytics::StartCustomMetric(const std::string& name) {
    _startTimes.try_emplace(name, Time::RealNow());
}

void GameQualityAnalytics::EndCustomMetric(const std::string& name) {
    const auto stopwatch = _startTimes.extract(name);
    if (!stopwatch) return;
    const TimeSpan elapsed = TimeSpan::FromSeconds(Time::RealNow() - stopwatch.mapped());
    Analytics::SendEvent("KelvoMonitor_" + name,
                         {{"elapsedTime", FormatValue(elapsed.TotalMilliseconds(), "F0")}});
}

}  // namespace velkor
