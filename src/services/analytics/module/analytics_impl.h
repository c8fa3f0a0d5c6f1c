#pragma once

#include "engine/core/date_time.h"
#include "foundation/reporting/analytics.h"
#include "services/analytics/module/ambrel_analytics_logger.h"
#include "services/analytics/module/analytics_internal.h"
#include "services/analytics/module/protobuf_ambrel_parser.h"

namespace velkor {

/// The analytics module: hands every event to the service's logger and to those in the settings, stamps the
/// player's id on them, and reports each update of the game once. A world's is `Service<AnalyticsImpl>()`.
class AnalyticsImpl final : public IAnalytics, public std::enable_shared_from_this<AnalyticsImpl> {
public:
    /// Puts the module behind `Analytics`, unless something else is there already, and initialises that.
    static void Install();

    /// When the game was last paused, by the application's clock.
    static DateTime LastSession();

    void Initialize() override;
    bool Initialized() const override { return _ambrel->Initialized(); }

    std::string AdId() const override { return _ambrel->Install().adId; }
    std::string ActivationDate() const override { return _ambrel->Install().activationDate; }
    bool IsFirstSession() const override { return _ambrel->Install().isFirstSession; }
    std::string FirstInstallId() const override { return _ambrel->Install().firstInstallId; }
    bool IsReinstall() const { return _ambrel->Install().isReinstall; }
    int SessionCount() const { return _ambrel->Install().sessionCount; }
    std::string FirstInstallAppVersion() const { return _ambrel->Install().firstInstallAppVersion; }

    /// No binding has a tracking prompt, so the answer is yes, at once.
    void AddTrackingConsentListener(TrackingConsentListener listener) override { listener(true); }

    void SendEvent(const std::string& eventId, const EventParameters& parameters, bool oneTime) override;
    void SendEvent(const google::protobuf::Message& message, bool oneTime);
    void SetHeaderModifier(const std::string& key, const FormatArgument& value);

    AnalyticsInternal& Loggers() { return _analyticsInternal; }

private:
    void OnFirstFrame();
    void StampPlayerId();
    void ReportUpdate();

    std::shared_ptr<AmbrelAnalyticsLogger> _ambrel = std::make_shared<AmbrelAnalyticsLogger>();
    AnalyticsInternal _analyticsInternal;
    Subscription _onFirstFrame;
    Subscriptions _subscriptions;
};

}  // namespace velkor
