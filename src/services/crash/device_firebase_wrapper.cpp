/*
 * Passes player ids, keys, breadcrumbs and logged errors to the native crash component.
 * InitializeFirebase waits for the next input phase, CheckDependencies asks the component for its
 * status, and Configure moves the state to Ready. What is to be reported goes through
 * RunWhenInitialized, which queues it until that state is reached. From then on, a tap on the log
 * also records error lines.
 */
#include "services/crash/device_firebase_wrapper.h"

#include "data/remote/i_remote_config.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "foundation/async/main_thread_dispatcher.h"
#include "foundation/logger.h"

namespace velkor {
namespace {

/// Marks the lines that the wrapper itself logs about an error, so that it does not record those too.
constexpr std::string_view OwnLineMark = "[Crashlytics] ";

FirebaseWrapperConfig Config() {
    return *IRemoteConfig::Current().Get<FirebaseWrapperConfig>("FirebaseWrapper");
}

std::string MessageOf(const std::exception_ptr& exception) {
    try {
        // An exception_ptr gives no direct access to what it holds, so it is thrown again and
        // caught by type; the last handler takes anything else, such as a thrown int.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

DeviceFirebaseWrapper::DeviceFirebaseWrapper() {
    Service<NativeBridge>().KeepForCrashes(NativeComponent);
}

void DeviceFirebaseWrapper::InitializeFirebase() {
    // A second call does nothing, even while the first is still starting, so the tap is set up at
    // most once.
    if (_state != State::NotStarted) return;
    _state = State::Starting;
    _onNextFrame = World::Current().On(Phase::Input).Subscribe([this] {
        _onNextFrame.Reset();
        CheckDependencies();
    });
}

void DeviceFirebaseWrapper::SetPlayerId(const std::string& publicId) {
    RunWhenInitialized("setUserId", {publicId});
    SetCrashlyticsKeyValue("PublicId", publicId);
    RunWhenInitialized("setAnalyticsUserId", {publicId});
}

void DeviceFirebaseWrapper::SetCrashlyticsKeyValue(const std::string& key, const std::string& value) {
    RunWhenInitialized("setCustomKey", {key, value});
}

void DeviceFirebaseWrapper::Log(const std::string& message) {
    if (Config().enableLogs) RunWhenInitialized("log", {message});
}

void DeviceFirebaseWrapper::HandleException(const std::exception_ptr& exception) {
    HandleLog(MessageOf(exception));
    if (Config().enableQuitOnNonFatal) World::Current().Quit(1);
}

void DeviceFirebaseWrapper::CheckDependencies() {
    const Json status = Service<NativeBridge>().Call(NativeComponent, "checkDependencies");
    // Only a string other than "Available" stops the start; any other kind of reply goes on to
    // Configure.
    if (status.IsString() && status.AsString() != "Available") {
        return Logger::LogError("[FirebaseWrapper] Dependency error: {0}", status.AsString());
    }
    Configure();
}

void DeviceFirebaseWrapper::Configure() {
    // Must come first: in any other state, the RunWhenInitialized calls below would only join the
    // queue.
    _state = State::Ready;

    // A tap runs on the writer's thread and may not log, so the error is dealt with in the next frame.
    _errorTap.emplace(
        [this, dispatcher = MainThreadDispatcher::Instance()](LogLevel level, std::string_view text) {
            // HandleLog logs an error itself; without the check for the mark, each record would
            // set off another without end.
            if (level != LogLevel::Error || Text::Contains(text, OwnLineMark)) return;
            // The text is copied because the view may not outlive this call, while the closure
            // runs later.
            dispatcher->Dispatch([this, message = std::string(text)] { HandleLog(message); });
        });

    RunWhenInitialized("setAnalyticsCollectionEnabled", {true});
    RunWhenInitialized("setCrashCollectionEnabled", {true});
    // Collection is switched on before the queued calls go out, in the order they were made.
    for (NativeCall& call : std::exchange(_waiting, {})) {
        RunWhenInitialized(std::move(call.method), std::move(call.arguments));
    }
    const DateTime now = Service<WallClock>().LocalNow();
    SetCrashlyticsKeyValue("StartSessionDate", now.ToString("yyyy-MM-dd"));
    SetCrashlyticsKeyValue("StartSessionTime", now.ToString("HH:mm:ss"));
}

void DeviceFirebaseWrapper::RunWhenInitialized(std::string method, std::vector<Json> arguments) {
    if (_state == State::Ready) {
        Service<NativeBridge>().Call(NativeComponent, method, std::move(arguments));
        return;
    }
    // With 256 calls waiting, the 257th pushes out the first, so the queue stays at 256.
    if (_waiting.size() == MaxWaitingCalls) _waiting.pop_front();
    _waiting.push_back({NativeComponent, std::move(method), std::move(arguments)});
}

void DeviceFirebaseWrapper::HandleLog(const std::string& message) {
    Logger::LogError("{0}Recording exception: {1}", OwnLineMark, message);
    RunWhenInitialized("log", {message});
}

}  // namespace velkor
