/*
 * Passes monitoring events to a component of the native bridge, which it starts just before the
 * first one.
 */
#pragma once

#include <utility>

#include "engine/scene/world.h"
#include "foundation/reporting/monitor.h"
#include "platform/system/native_bridge.h"

namespace velkor {

/// Sends monitoring events over the native bridge.
class MonitoringAndroidBinding final : public IMonitoring {
public:
    static constexpr const char* NativeComponent = "monitoring";

    void LogEvent(const std::string& name, const EventParameters& parameters) override {
        NativeBridge& bridge = Service<NativeBridge>();
        // `exchange` sets the flag and returns its old value, so `Init` is called once, before the
        // first `send`, and is not repeated even if it throws.
        if (!std::exchange(_started, true)) bridge.Call(NativeComponent, "Init");
        bridge.Call(NativeComponent, "send", {name, HashMapFromDictionary(parameters)});
    }

private:
    bool _started = false;
};

}  // namespace velkor
