/*
 * Stands in for both analytics and monitoring, and gathers what is sent through either interface
 * in one list, in order of arrival, which Named searches by exact name.
 */
#pragma once

#include "engine/scene/world.h"
#include "foundation/reporting/analytics.h"
#include "foundation/reporting/monitor.h"

namespace velkor {

struct ReportedEvent {
    std::string name;
    EventParameters parameters;
    bool oneTime = false;
};

/// Keeps a world's analytics and monitoring events for a test to look at.
class RecordingReports : public IAnalytics, public IMonitoring {
public:
    // One object serves both interfaces. After the return only the world's services keep it alive,
    // so the reference must not outlive them.
    static RecordingReports& Install(World& world) {
        const auto reports = std::make_shared<RecordingReports>();
        world.Provide<IAnalytics>(reports);
        world.Provide<IMonitoring>(reports);
        return *reports;
    }

    // Filters a copy, so the result does not change with later events, and is empty when nothing
    // matches.
    std::vector<ReportedEvent> Named(std::string_view name) const {
        std::vector<ReportedEvent> found = events;
        std::erase_if(found, [name](const ReportedEvent& event) { return event.name != name; });
        return found;
    }

    bool Initialized() const override { return true; }
    std::string AdId() const override { return {}; }
    std::string ActivationDate() const override { return "2024-05-06"; }
    bool IsFirstSession() const override { return true; }
    std::string FirstInstallId() const override { return "install"; }
    // Calls the listener before returning, with consent given, and does not keep it.
    void AddTrackingConsentListener(TrackingConsentListener listener) override { listener(true); }
    void Initialize() override {}

    void SendEvent(const std::string& name, const EventParameters& parameters, bool oneTime) override {
        events.push_back({name, parameters, oneTime});
    }
    void LogEvent(const std::string& name, const EventParameters& parameters) override {
        // Monitoring events are recorded like analytics ones, and never as one-time events.
        SendEvent(name, parameters, false);
    }

    std::vector<ReportedEvent> events;
};

}  // namespace velkor
