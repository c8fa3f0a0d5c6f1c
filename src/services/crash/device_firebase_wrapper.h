#pragma once

#include <optional>

#include "engine/core/log.h"
#include "platform/system/native_bridge.h"
#include "services/crash/firebase_wrapper.h"

namespace velkor {

/// The remote-configuration record "FirebaseWrapper".
struct FirebaseWrapperConfig {
    bool enableLogs = true;  ///< breadcrumbs; errors are recorded regardless
    bool enableQuitOnNonFatal = true;

    void Fields(auto& field) {
        field("EnableLogs", enableLogs);
        field("EnableQuitOnNonFatal", enableQuitOnNonFatal);
    }
};

/// Feeds the crash reporter behind the native bridge. It is ready a frame after it is started; calls made
/// before then wait, in order.
class DeviceFirebaseWrapper final : public IFirebaseWrapper {
public:
    static constexpr const char* NativeComponent = "crashes";
    /// Beyond this many waiting calls, the oldest are dropped.
    static constexpr size_t MaxWaitingCalls = 256;

    /// The bridge keeps what the reporter is told for a session that crashes.
    DeviceFirebaseWrapper();

    void InitializeFirebase() override;
    void SetPlayerId(const std::string& publicId) override;
    void SetCrashlyticsKeyValue(const std::string& key, const std::string& value) override;
    void Log(const std::string& message) override;
    void HandleException(const std::exception_ptr& exception) override;

private:
    enum class State { NotStarted, Starting, Ready };

    void CheckDependencies();
    void Configure();
    void RunWhenInitialized(std::string method, std::vector<Json> arguments);
    void HandleLog(const std::string& message);

    State _state = State::NotStarted;
    std::deque<NativeCall> _waiting;
    Subscription _onNextFrame;
    std::optional<velkor::Log::Tap> _errorTap;
};

}  // namespace velkor
